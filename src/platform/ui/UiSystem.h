#pragma once
// Runs the active scene's UI each frame: pointer routing right after input is read (so
// Update sees this frame's clicks), layout and state tints before drawing. Works with or
// without a window; add it after the InputSystem.
#include "platform/core/Engine.h"

namespace kb {

class UiSystem final : public EngineSystem {
 public:
  void BeginFrame() override;
  void Render(Scene& scene) override;
};

}  // namespace kb
