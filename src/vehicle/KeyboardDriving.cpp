/*
 * Turns one sampled keyboard frame into driver inputs, lamp and neutral flags in the vehicle
 * state, and requests that the caller has to carry out. Axes and held keys overwrite the inputs on
 * each call, while lamps, neutral and gears react to press and release edges, so a frame must be
 * applied once: applying it twice would switch the low beam straight back.
 */
#include "vehicle/KeyboardDriving.h"

#include <algorithm>

namespace kb {

namespace {
// Right while All is lit switches to Right; Right again gives Off.
void ToggleIndicator(IndicatorsOn& current, IndicatorsOn wanted) {
  current = current == wanted ? IndicatorsOn::Off : wanted;
}
void HoldWhilePressed(bool& flag, const KeyState& key) {
  if (key.pressed) flag = true;
  if (key.released) flag = false;
}
}  // namespace

KeyboardActions ApplyKeyboard(const KeyboardFrame& keys, bool automaticGear, const EngineTuning& engine,
                              DriverInputs& inputs, VehicleState& state) {
  inputs.gasInput = keys.vertical;
  // Only the negative half brakes: -0.6 gives brake 0.6, while gasInput keeps the signed -0.6.
  inputs.brakeInput = std::clamp(-keys.vertical, 0.f, 1.f);
  inputs.handbrakeInput = keys.handbrake.held ? 1.f : 0.f;
  inputs.steerInput = keys.horizontal;
  inputs.boostInput = keys.boost.held && engine.useNOS ? 2.5f : 1.f;  // no nitrous, no boost
  inputs.hornInput = keys.horn.held;

  KeyboardActions actions;
  if (keys.lowBeam.pressed) state.lowBeamHeadLightsOn = !state.lowBeamHeadLightsOn;
  HoldWhilePressed(state.highBeamHeadLightsOn, keys.highBeam);
  actions.killOrStartEngine = keys.startEngine.pressed;
  if (keys.rightIndicator.pressed) ToggleIndicator(state.indicatorsOn, IndicatorsOn::Right);
  if (keys.leftIndicator.pressed) ToggleIndicator(state.indicatorsOn, IndicatorsOn::Left);
  if (keys.hazard.pressed) ToggleIndicator(state.indicatorsOn, IndicatorsOn::All);
  HoldWhilePressed(state.NGear, keys.neutral);

  if (!automaticGear) {
    // Gear indices start at 0, so with 5 gears an up-shift is refused at 4. Up from reverse gives
    // 0, and down from 0 gives -1, which means reverse.
    if (keys.shiftUp.pressed && state.currentGear < engine.totalGears - 1 && !state.changingGear)
      actions.changeGear = state.direction == -1 ? 0 : state.currentGear + 1;
    if (keys.shiftDown.pressed && state.currentGear >= 0) actions.changeGear = state.currentGear - 1;
  }
  return actions;
}

}  // namespace kb
