/*
 * Feeds hand-built keyboard frames to ApplyKeyboard and checks what comes out in three places: the
 * driver inputs, the vehicle state and the returned actions. The fixture keeps one tuning, one
 * input set and one state for the length of a test, so successive Apply calls act as successive
 * frames and toggles can be followed from one to the next. Engine start and gear changes are only
 * reported in the returned actions.
 */
#include <gtest/gtest.h>

#include "vehicle/KeyboardDriving.h"

namespace kb {
namespace {

// A press is both held and newly pressed in the same frame; a later frame of the same key is only
// held, and the release frame is no longer held. Toggling keys are tested with the first, held
// keys with all three in turn.
constexpr KeyState kPress{true, true, false};
constexpr KeyState kHold{true, false, false};
constexpr KeyState kRelease{false, false, true};

struct Keyboard : ::testing::Test {
  EngineTuning engine;
  DriverInputs inputs;
  VehicleState state;
  KeyboardActions Apply(const KeyboardFrame& keys, bool automatic = true) {
    return ApplyKeyboard(keys, automatic, engine, inputs, state);
  }
};

TEST_F(Keyboard, AxesAndHeldKeysBecomeTheDriverInputs) {
  KeyboardFrame keys;
  keys.vertical = -0.6f;
  keys.horizontal = 0.4f;
  keys.handbrake = kHold;
  keys.boost = kHold;
  engine.useNOS = true;
  Apply(keys);
  EXPECT_FLOAT_EQ(inputs.gasInput, -0.6f);  // the gearbox clamps it; the brake takes the other half
  EXPECT_FLOAT_EQ(inputs.brakeInput, 0.6f);
  EXPECT_FLOAT_EQ(inputs.steerInput, 0.4f);
  EXPECT_FLOAT_EQ(inputs.handbrakeInput, 1.f);
  EXPECT_FLOAT_EQ(inputs.boostInput, 2.5f);
  // An empty frame clears what the held keys had set, so the inputs are rewritten on each call.
  // Boost rests at 1, not 0.
  Apply({});
  EXPECT_FLOAT_EQ(inputs.brakeInput, 0.f);
  EXPECT_FLOAT_EQ(inputs.handbrakeInput, 0.f);
  EXPECT_FLOAT_EQ(inputs.boostInput, 1.f);
  engine.useNOS = false;
  Apply(keys);
  EXPECT_FLOAT_EQ(inputs.boostInput, 1.f) << "no nitrous fitted: the boost key does nothing";
}

TEST_F(Keyboard, LampsIndicatorsNeutralAndEngineKeys) {
  KeyboardFrame keys;
  keys.lowBeam = kPress;
  keys.highBeam = kPress;
  keys.rightIndicator = kPress;
  keys.neutral = kPress;
  keys.startEngine = kPress;
  EXPECT_TRUE(Apply(keys).killOrStartEngine);
  EXPECT_TRUE(state.lowBeamHeadLightsOn);
  EXPECT_TRUE(state.highBeamHeadLightsOn);
  EXPECT_EQ(state.indicatorsOn, IndicatorsOn::Right);
  EXPECT_TRUE(state.NGear);

  keys = {};
  keys.highBeam = kHold;
  keys.neutral = kHold;
  // Hazard replaces the right indicator directly, with no switching off in between.
  keys.hazard = kPress;
  EXPECT_FALSE(Apply(keys).killOrStartEngine);
  EXPECT_TRUE(state.highBeamHeadLightsOn);  // on while held
  EXPECT_TRUE(state.NGear);
  EXPECT_EQ(state.indicatorsOn, IndicatorsOn::All);

  keys = {};
  // The low beam toggles, so this second press puts it out, while the high beam and neutral go off
  // because their keys are released.
  keys.lowBeam = kPress;
  keys.highBeam = kRelease;
  keys.neutral = kRelease;
  keys.hazard = kPress;  // the same indicator again switches it off
  Apply(keys);
  EXPECT_FALSE(state.lowBeamHeadLightsOn);
  EXPECT_FALSE(state.highBeamHeadLightsOn);
  EXPECT_FALSE(state.NGear);
  EXPECT_EQ(state.indicatorsOn, IndicatorsOn::Off);
}

TEST_F(Keyboard, ShiftKeysChangeGearOnlyWithTheManualGearbox) {
  // Gears count from zero, so gear 2 is third and an up-shift asks for 3. A requested -1 means
  // reverse, and nullopt means no change is asked for.
  struct Case {
    const char* what;
    bool automatic;
    int gear, direction;
    bool changing, up, down;
    std::optional<int> expected;
  } cases[] = {
      {"automatic gearbox ignores the keys", true, 2, 1, false, true, false, std::nullopt},
      {"up from third", false, 2, 1, false, true, false, 3},
      {"up from reverse selects first", false, 0, -1, false, true, false, 0},
      {"no up from the top gear", false, 5, 1, false, true, false, std::nullopt},
      {"no up during a change", false, 2, 1, true, true, false, std::nullopt},
      {"down from first selects reverse", false, 0, 1, false, false, true, -1},
      {"down during a change still shifts", false, 3, 1, true, false, true, 2},
  };
  for (const Case& c : cases) {
    // The state outlives each case, so all three gearbox fields are set again before the keys are
    // applied.
    state.currentGear = c.gear;
    state.direction = c.direction;
    state.changingGear = c.changing;
    KeyboardFrame keys;
    if (c.up) keys.shiftUp = kPress;
    if (c.down) keys.shiftDown = kPress;
    EXPECT_EQ(Apply(keys, c.automatic).changeGear, c.expected) << c.what;
  }
}

}  // namespace
}  // namespace kb
