#pragma once
// Driving from the keyboard: the controller samples the bound axes and keys once a frame
// into a KeyboardFrame and applies it to its inputs and lamps. Sampling is kept apart from
// applying so the rules can be checked without a keyboard.
#include <optional>

#include "vehicle/DriverInputs.h"
#include "vehicle/VehicleState.h"
#include "vehicle/VehicleTuning.h"

namespace kb {

struct Tolv_Settings;

struct KeyState {
  bool held = false;      // down this frame
  bool pressed = false;   // went down this frame
  bool released = false;  // came up this frame
};

struct KeyboardFrame {
  float vertical = 0.f;    // -1..1 throttle (+) and brake (-) axis
  float horizontal = 0.f;  // -1..1 steering axis
  KeyState handbrake, startEngine, lowBeam, highBeam, rightIndicator, leftIndicator, hazard;
  KeyState shiftUp, shiftDown, neutral, boost, horn;
};

// What the controller must do besides the fields the frame already set.
struct KeyboardActions {
  bool killOrStartEngine = false;
  std::optional<int> changeGear;  // gear to change to by hand; -1 = reverse
};

KeyboardActions ApplyKeyboard(const KeyboardFrame& keys, bool automaticGear, const EngineTuning& engine,
                              DriverInputs& inputs, VehicleState& state);

// Reads the bound axes and keys of `settings` from the input layer.
KeyboardFrame SampleKeyboard(const Tolv_Settings& settings);

}  // namespace kb
