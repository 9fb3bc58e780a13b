#pragma once
// Starts each frame's input: applies the events queued since the last frame (by the
// window's event pump or by a test) and moves the axes. Add it before the UiSystem.
#include "platform/core/Engine.h"

namespace kb {

class InputSystem final : public EngineSystem {
 public:
  void BeginFrame() override;
};

}  // namespace kb
