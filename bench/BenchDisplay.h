#pragma once
// A hidden 1280 × 720 window with the renderer, input and UI systems on a benchmark's engine,
// drawing unthrottled and waiting for the GPU so frames count the drawing itself.
#include "kb_testing/EngineFixture.h"
#include "platform/input/InputSystem.h"
#include "platform/presentation/DisplaySystem.h"
#include "platform/ui/UiSystem.h"

namespace kb::bench {

// nullptr when no GL context can be had (the benchmark then skips).
inline DisplaySystem* OpenBenchDisplay(testing::EngineFixture& f) {
  WindowOptions options;
  options.size = {1280, 720};
  options.hidden = true;
  options.vsync = false;
  options.frameCap = 0;
  options.waitForGpu = true;
  auto window = Window::Open(options);
  auto renderer = window ? Renderer::Create() : nullptr;
  if (!renderer) return nullptr;
  DisplaySystem& display = f.engine.AddSystem<DisplaySystem>(std::move(window), std::move(renderer));
  f.engine.AddSystem<InputSystem>();
  f.engine.AddSystem<UiSystem>();
  return &display;
}

}  // namespace kb::bench
