#pragma once
// One connected game controller as the input layer sees it. Stick axes are -1..1 with
// +y pointing up (away from the player); triggers are 0..1.
#include <array>
#include <cstddef>
#include <string>

namespace kb {

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

enum class GamepadButton {
  South, East, West, North, Back, Guide, Start, LeftStick, RightStick, LeftShoulder,
  RightShoulder, DPadUp, DPadDown, DPadLeft, DPadRight, Count
};

struct Gamepad {
  int id = -1;  // the controller's device instance id; stable while it stays plugged in
  std::string name;
  std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> axes{};
  std::array<bool, static_cast<std::size_t>(GamepadButton::Count)> buttons{};

  float Axis(GamepadAxis axis) const { return axes[static_cast<std::size_t>(axis)]; }
  bool Button(GamepadButton button) const { return buttons[static_cast<std::size_t>(button)]; }
};

}  // namespace kb
