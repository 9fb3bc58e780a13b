#pragma once
// The window as an engine system: reads the window's events into the input state at
// the start of a frame, draws the active scene (every enabled camera by depth, then
// the UI canvases, then the OnGUI overlay) and presents it at the end, saving any
// screenshots asked for on the way.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/SdlInputSource.h"
#include "platform/presentation/ImGuiLayer.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Window.h"

namespace kb {

// Main-thread milliseconds of the last frame, by phase.
struct FrameTimings {
  double update = 0.0;  // from the end of input to the start of drawing (game code, physics)
  double submit = 0.0;  // gathering the scene and issuing its draw calls
  double ui = 0.0;      // canvas layout, UI and overlay drawing
  double present = 0.0; // swap and screenshots (waits for the GPU to finish)
  double total = 0.0;
};

class DisplaySystem final : public EngineSystem {
 public:
  // Takes an open window and a renderer made on its context.
  DisplaySystem(std::unique_ptr<Window> window, std::unique_ptr<Renderer> renderer);
  ~DisplaySystem() override;

  bool DrawsFrames() const override { return true; }
  void BeginFrame() override;
  void SceneLoaded(Scene& scene) override;
  void Render(Scene& scene) override;
  void EndFrame() override;

  // Saves the frame numbered `frame` (1 = the first) to `path` once it is drawn.
  void ScheduleScreenshot(std::string path, long frame);
  // How the scheduled screenshot went: not yet taken (no such frame drawn), written, or failed (logged).
  enum class ScreenshotOutcome { Pending, Written, Failed };
  ScreenshotOutcome screenshotOutcome() const { return screenshotOutcome_; }
  void SetOverlay(bool on) { overlay_ = on; }
  // The navigation mesh and the agents' routes over the picture (F4 toggles).
  void SetNavigationOverlay(bool on) { navigationOverlay_ = on; }
  // Keeps a copy of the next frame as drawn (tests read its pixels).
  void CaptureNextFrame() { captureNext_ = true; }
  RgbaImage TakeCapturedFrame() { return std::move(captured_); }

  Window& window() { return *window_; }
  Renderer& renderer() { return *renderer_; }
  const RenderStats& stats() const { return renderer_->stats(); }
  const FrameTimings& timings() const { return timings_; }

 private:
  void DrawOverlay();

  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<SdlInputSource> input_;
  std::unique_ptr<ImGuiLayer> imgui_;
  SceneFrame frame_;
  DrawList2D ui_;
  std::optional<std::pair<std::string, long>> screenshot_;
  ScreenshotOutcome screenshotOutcome_ = ScreenshotOutcome::Pending;
  bool overlay_ = false;
  bool navigationOverlay_ = false;
  bool captureNext_ = false;
  bool presentedOnce_ = false;
  // The scene loaded last, until its first frame is on screen; the scenes already shown.
  std::string sceneToShow_;
  std::vector<std::string> scenesShown_;
  bool programsWarm_ = false;
  RgbaImage captured_;
  FrameTimings timings_;
  unsigned long long frameStart_ = 0, inputDone_ = 0, renderStart_ = 0, submitDone_ = 0, uiDone_ = 0;
};

}  // namespace kb
