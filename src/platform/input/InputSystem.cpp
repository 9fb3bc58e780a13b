#include "platform/input/InputSystem.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace kb {

// The previous frame's real duration: this frame's is not known until it begins.
void InputSystem::BeginFrame() { Input::State().NewFrame(Time::unscaledDeltaTime()); }

}  // namespace kb
