#pragma once
// An engine that draws: a hidden window (offscreen without a display), the display,
// input and UI systems in the game's order, and a read-back of the frame as drawn.
#include <gtest/gtest.h>

#include <string>

#include "GlContext.h"
#include "kb_testing/EngineFixture.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/presentation/DisplaySystem.h"
#include "platform/render/ScreenCapture.h"
#include "platform/ui/UiSystem.h"

namespace kb::testing {

class SceneFixture : public EngineFixture {
 public:
  explicit SceneFixture(glm::ivec2 size = {640, 360}) {
    Input::Reset();
    if (GlContext gl(size); gl.ok()) {
      display = &engine.AddSystem<DisplaySystem>(std::move(gl.window), std::move(gl.renderer));
    }
    engine.AddSystem<InputSystem>();
    engine.AddSystem<UiSystem>();
  }
  ~SceneFixture() { Input::Reset(); }

  // Runs one frame and returns it as drawn; also writes it to `pngPath` (in the build
  // directory) for a person to look at.
  RgbaImage Capture(const std::string& pngPath) {
    display->CaptureNextFrame();
    Frames(1);
    RgbaImage image = display->TakeCapturedFrame();
    WritePng(pngPath, image);
    return image;
  }

  DisplaySystem* display = nullptr;
};

// Relative luminance, 0..1.
inline float Luma(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

}  // namespace kb::testing
