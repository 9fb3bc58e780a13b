/*
 * Runs a windowed frame in three steps that must come in order: BeginFrame pumps window events
 * into the input state, Render draws the cameras, the UI and the overlays, and EndFrame takes
 * pictures, presents and works out the timings. Time stamps pass from step to step in members and
 * become phase lengths at the very end, so the statistics overlay shows the previous frame's
 * numbers. The scene frame and the UI draw list are members too, reused from frame to frame.
 */
#include "platform/presentation/DisplaySystem.h"

#include <algorithm>

#include <SDL.h>
#include <imgui.h>

#include "platform/core/Faults.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessClock.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/presentation/NavigationOverlay.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiService.h"

namespace kb {
namespace {

unsigned long long Now() { return SDL_GetPerformanceCounter(); }
double Milliseconds(unsigned long long from, unsigned long long to) {
  // The counters are unsigned, so `from` must not be later than `to`. 50,000 ticks at 10,000,000 a
  // second make 5 ms.
  return static_cast<double>(to - from) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

DisplaySystem::DisplaySystem(std::unique_ptr<Window> window, std::unique_ptr<Renderer> renderer)
    : window_(std::move(window)), renderer_(std::move(renderer)) {
  input_ = std::make_unique<SdlInputSource>(Input::State());
  imgui_ = std::make_unique<ImGuiLayer>(*window_);
  const glm::ivec2 size = window_->drawableSize();
  Screen::SetSize(size.x, size.y);
}

DisplaySystem::~DisplaySystem() {
  // The overlay's GL backend also needs the context, so it goes before the window as well.
  imgui_.reset();
  input_.reset();
  renderer_.reset();  // GL objects go while the context still exists
  window_.reset();
}

// A second call before the picture is taken replaces the first request.
void DisplaySystem::ScheduleScreenshot(std::string path, long frame) { screenshot_ = {{std::move(path), frame}}; }

void DisplaySystem::BeginFrame() {
  frameStart_ = Now();
  const glm::ivec2 size = window_->drawableSize();
  const bool open = window_->PollEvents([&](const SDL_Event& e) {
    imgui_->ProcessEvent(e);
    input_->Handle(e, size);
    // Key repeats are ignored, so holding the key toggles once.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && e.key.repeat == 0) overlay_ = !overlay_;
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F4 && e.key.repeat == 0) navigationOverlay_ = !navigationOverlay_;
  });
  if (!open && Engine::exists()) Engine::current().Quit();
  input_->Poll();
  Input::State().SetFocused(window_->focused());
  // Read again because the events just handled may have resized the window; `size` above is from
  // before them.
  const glm::ivec2 now = window_->drawableSize();
  Screen::SetSize(now.x, now.y);
  inputDone_ = Now();
}

// If two scenes load before a frame is presented, the later name replaces the earlier.
void DisplaySystem::SceneLoaded(Scene& scene) { sceneToShow_ = scene.name(); }

void DisplaySystem::Render(Scene& scene) {
  renderStart_ = Now();
  renderer_->BeginFrame(window_->drawableSize());
  RenderService& render = scene.Service<RenderService>();
  const std::vector<Camera*>& cameras = render.cameras();
  const Camera* viewer = Camera::main();
  // Without a main camera the first one that draws to the screen becomes the viewer; with neither,
  // viewer stays null and the navigation overlay is skipped.
  for (const Camera* camera : cameras)
    if (viewer == nullptr && !camera->targetTexture) viewer = camera;
  render.BuildFrame(frame_, viewer);
  // Texture views first, so the screen's views show their pictures of this frame.
  const long frame = Time::frameCount();
  for (const bool toTexture : {true, false})
    for (const Camera* camera : cameras)
      if ((camera->targetTexture != nullptr) == toTexture && camera->DrawsOnFrame(frame))
        renderer_->Render(camera->View(), frame_);
  submitDone_ = Now();

  UiService& ui = scene.Service<UiService>();
  ui.Refresh(Screen::size());
  ui_.Clear();
  ui.BuildDrawList(ui_);
  renderer_->DrawOverlay(ui_);
  imgui_->BeginFrame();
  // OnGUI code may use DevGui here because imgui_->BeginFrame has opened its frame; EndFrame
  // closes it again.
  scene.RunOnGUI();
  if (overlay_) DrawOverlay();
  if (navigationOverlay_ && viewer != nullptr) DrawNavigationOverlay(scene, *viewer);
  imgui_->EndFrame();
  uiDone_ = Now();
}

void DisplaySystem::DrawOverlay() {
  const RenderStats& s = renderer_->stats();
  ImGui::SetNextWindowPos({10, 10}, ImGuiCond_FirstUseEver);
  ImGui::Begin("Frame (F3)", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
  // The total is still 0 on the first frame, hence the guard. 20 ms reads as 50 fps.
  ImGui::Text("%.0f fps  %.2f ms", timings_.total > 0.0 ? 1000.0 / timings_.total : 0.0, timings_.total);
  ImGui::Text("update %.2f  draw %.2f  ui %.2f  present %.2f ms", timings_.update, timings_.submit, timings_.ui,
              timings_.present);
  ImGui::Text("%d draw calls (%d shadow, %d ui)", s.drawCalls, s.shadowDrawCalls, s.overlayDrawCalls);
  ImGui::Text("%d visible, %d culled, %lld triangles, %d lights", s.visibleItems, s.culledItems, s.triangles, s.lights);
  ImGui::End();
}

void DisplaySystem::EndFrame() {
  const glm::ivec2 size = window_->drawableSize();
  const unsigned long long capturesStart = Now();
  // Pictures are read before Present, since a swap leaves the back buffer undefined.
  for (const std::string& path : TakeScreenshotRequests()) WritePng(path, CaptureFramebuffer(size));
  if (captureNext_) {
    captured_ = CaptureFramebuffer(size);
    captureNext_ = false;
  }
  // With >= a frame number already passed is still served, by the next frame to end: asked for
  // frame 1 at frame 3, it saves frame 3. The reset below makes it happen once, even when writing
  // fails.
  if (screenshot_ && Time::frameCount() >= screenshot_->second) {
    if (WritePng(screenshot_->first, CaptureFramebuffer(size))) {
      Log::Info("Screenshot of frame {} written to {}", Time::frameCount(), screenshot_->first);
      screenshotOutcome_ = ScreenshotOutcome::Written;
    } else {
      screenshotOutcome_ = ScreenshotOutcome::Failed;
    }
    screenshot_.reset();
  }
  // Measured before Present so that it holds the captures alone: 900 ms since the start with 150
  // ms of saving is logged as 750.
  const double capturesMs = Milliseconds(capturesStart, Now());
  window_->Present();
  // Saving pictures is the measuring, not the start-up, so it is left out.
  if (!presentedOnce_) {
    presentedOnce_ = true;
    Log::Info("First frame on screen {:.0f} ms after the process started",
              MillisecondsSinceProcessStart() - capturesMs);
  }
  // Each scene's first showing once a run: how long a player waits for the level itself.
  if (!sceneToShow_.empty()) {
    if (std::find(scenesShown_.begin(), scenesShown_.end(), sceneToShow_) == scenesShown_.end()) {
      Log::Info("First frame of scene '{}' on screen {:.0f} ms after the process started", sceneToShow_,
                MillisecondsSinceProcessStart() - capturesMs);
      scenesShown_.push_back(sceneToShow_);
    }
    // Cleared for a scene shown before too, so the search runs once per load.
    sceneToShow_.clear();
  }
  // One program a frame from the second frame on: the splash stays smooth and the first
  // gameplay frame finds every program compiled.
  if (!programsWarm_) programsWarm_ = !renderer_->WarmUpNextProgram();
  const unsigned long long end = Now();
  // Input time has no field of its own but is part of the total: input 1, update 4, submit 6, ui 2
  // and present 3 ms give a total of 16.
  timings_.update = Milliseconds(inputDone_, renderStart_);
  timings_.submit = Milliseconds(renderStart_, submitDone_);
  timings_.ui = Milliseconds(submitDone_, uiDone_);
  timings_.present = Milliseconds(uiDone_, end);
  timings_.total = Milliseconds(frameStart_, end);
}

}  // namespace kb
