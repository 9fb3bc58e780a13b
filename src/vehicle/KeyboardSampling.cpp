/*
 * Polls the input layer for the two driving axes and the bound keys and packs them into one
 * KeyboardFrame. Nothing is remembered between calls: the press and release edges come from the
 * input layer itself.
 */
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "vehicle/KeyboardDriving.h"
#include "vehicle/Tolv_Settings.h"

namespace kb {

namespace {
KeyState Read(KeyCode key) { return {Input::GetKey(key), Input::GetKeyDown(key), Input::GetKeyUp(key)}; }
constexpr GamepadButton kHornButton = GamepadButton::LeftStick;  // a click of the steering stick
}  // namespace

KeyboardFrame SampleKeyboard(const Tolv_Settings& s) {
  KeyboardFrame keys;
  keys.vertical = Input::GetAxis(s.verticalInput);
  keys.horizontal = Input::GetAxis(s.horizontalInput);
  keys.handbrake = Read(s.handbrakeKB);
  keys.startEngine = Read(s.startEngineKB);
  keys.lowBeam = Read(s.lowBeamHeadlightsKB);
  keys.highBeam = Read(s.highBeamHeadlightsKB);
  keys.rightIndicator = Read(s.rightIndicatorKB);
  keys.leftIndicator = Read(s.leftIndicatorKB);
  keys.hazard = Read(s.hazardIndicatorKB);
  keys.shiftUp = Read(s.shiftGearUp);
  keys.shiftDown = Read(s.shiftGearDown);
  keys.neutral = Read(s.NGear);
  keys.boost = Read(s.boostKB);
  keys.horn = Read(s.hornKB);
  // The pad button is merged into held alone, so it raises no pressed or released edge. That is
  // enough because ApplyKeyboard reads only held for the horn.
  keys.horn.held = keys.horn.held || Input::State().GetGamepadButton(kHornButton);
  return keys;
}

}  // namespace kb
