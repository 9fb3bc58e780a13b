#include <gtest/gtest.h>

#include "vehicle/HandlingPresets.h"

namespace kb {
namespace {

struct Tuned {
  EngineTuning engine;
  SteeringTuning steering;
  AidTuning aids;
};

Tuned Apply(BehaviorType type, Tuned t) {
  ApplyControllerPreset(type, t.engine, t.steering, t.aids);
  return t;
}

TEST(HandlingPresets, RaiseOrLowerValuesIntoTheirBoundsOnly) {
  Tuned soft;
  soft.aids.antiRollFrontHorizontal = 5000.f;
  soft.aids.antiRollRearHorizontal = 15000.f;
  soft.steering.highspeedsteerAngleAtspeed = 250.f;
  soft.engine.gearShiftingDelay = 0.35f;

  // Racing: a soft bar is raised to 10000, a stiffer one kept.
  const Tuned racing = Apply(BehaviorType::Racing, soft);
  EXPECT_FLOAT_EQ(racing.aids.antiRollFrontHorizontal, 10000.f);
  EXPECT_FLOAT_EQ(racing.aids.antiRollRearHorizontal, 15000.f);
  EXPECT_FLOAT_EQ(racing.aids.steerHelperLinearVelStrength, 0.25f);
  EXPECT_FLOAT_EQ(racing.engine.gearShiftingDelay, 0.35f);

  // Drift: the high-speed steering point may not lie beyond the top speed.
  const Tuned drift = Apply(BehaviorType::Drift, soft);
  EXPECT_FLOAT_EQ(drift.steering.highspeedsteerAngleAtspeed, soft.engine.maxspeed);
  EXPECT_FLOAT_EQ(drift.steering.highspeedsteerAngle, 40.f);
  EXPECT_FLOAT_EQ(drift.engine.gearShiftingDelay, 0.15f);
  EXPECT_FALSE(drift.aids.ABS || drift.aids.TCS || drift.aids.ESP || drift.aids.steeringHelper);
  // With a top speed under the preset's 100 km/h floor, the floor wins.
  Tuned slowBus = soft;
  slowBus.engine.maxspeed = 85.f;
  slowBus.steering.highspeedsteerAngleAtspeed = 60.f;
  EXPECT_FLOAT_EQ(Apply(BehaviorType::Drift, slowBus).steering.highspeedsteerAngleAtspeed, 100.f);

  const Tuned simulator = Apply(BehaviorType::Simulator, soft);
  EXPECT_FLOAT_EQ(simulator.aids.antiRollFrontHorizontal, 5000.f);
  EXPECT_TRUE(simulator.aids.ABS);

  const Tuned custom = Apply(BehaviorType::Custom, soft);
  EXPECT_EQ(custom.engine, soft.engine);
  EXPECT_EQ(custom.steering, soft.steering);
  EXPECT_EQ(custom.aids, soft.aids);
  EXPECT_FALSE(WheelPresetFor(BehaviorType::Custom).has_value());
}

}  // namespace
}  // namespace kb
