#pragma once
// A hidden window with a GL context for render tests. With no X display SDL uses its
// offscreen driver, so the tests run in CI as they do on a desktop.
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace kb::testing {

class GlContext {
 public:
  explicit GlContext(glm::ivec2 size = {320, 180}) {
    WindowOptions options;
    options.size = size;
    options.hidden = true;
    options.vsync = false;
    options.frameCap = 0;
    options.resizable = false;
    window = Window::Open(options);
    if (window) renderer = Renderer::Create();
  }
  bool ok() const { return window && renderer; }

  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
};

}  // namespace kb::testing
