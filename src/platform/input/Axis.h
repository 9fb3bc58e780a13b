#pragma once
// Named virtual axes ("Horizontal", "Vertical", "Mouse X", "Mouse Y").
//
// A key-driven axis moves toward its target (+1, -1, or 0 when both or neither key is
// held) at `sensitivity` units per second and falls back to 0 at `gravity` units per
// second; with `snap`, pressing the opposite direction jumps to 0 first. Gamepad
// bindings are read directly (after the dead zone). The axis reports whichever of its
// key and gamepad values is larger in magnitude, so a keyboard and a pad can share it.
#include <string>
#include <vector>

#include "platform/input/Gamepad.h"
#include "platform/input/KeyCode.h"

namespace kb {

struct GamepadAxisBinding {
  GamepadAxis axis = GamepadAxis::LeftX;
  float scale = 1.0f;  // -1 inverts
};

enum class MouseAxis { None, X, Y };

struct AxisDefinition {
  std::string name;
  std::vector<KeyCode> positiveKeys;
  std::vector<KeyCode> negativeKeys;
  std::vector<GamepadAxisBinding> gamepad;
  MouseAxis mouse = MouseAxis::None;  // mouse axes report delta pixels × sensitivity
  float sensitivity = 3.0f;           // units per second toward the key target
  float gravity = 3.0f;               // units per second back to 0
  float dead = 0.19f;                 // gamepad dead zone, 0..1
  bool snap = true;
};

// "Horizontal", "Vertical", "Mouse X", "Mouse Y" with the usual bindings.
std::vector<AxisDefinition> DefaultAxes();

class KeyboardAxisFilter {
 public:
  // Advances toward the key target over `dt` seconds.
  void Update(const AxisDefinition& def, float target, float dt);
  float value() const { return value_; }
  void Reset() { value_ = 0.0f; }

 private:
  float value_ = 0.0f;
};

// The gamepad's contribution to an axis, dead zone applied and rescaled so the value
// still reaches 1 at full deflection.
float GamepadAxisValue(const AxisDefinition& def, const std::vector<Gamepad>& pads);

}  // namespace kb
