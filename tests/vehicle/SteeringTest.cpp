/*
 * Checks the steering functions one at a time on hand-set states, without a running vehicle: the
 * angle limit by speed, the smoothing of the input, the counter-steer and the turn of the cabin
 * wheel. MeasureCounterSteer stores its result in the state and FrontWheelSteerAngle reads it from
 * there, so the measuring calls must come first.
 */
#include <gtest/gtest.h>

#include "vehicle/Steering.h"

namespace kb {
namespace {

TEST(Steering, LargestAngleFallsWithSpeed) {
  const SteeringTuning steering;  // 40 deg at rest, 15 deg from 100 km/h
  // The limit falls linearly: 50 km/h is halfway, so 40 - 25 / 2 = 27.5 degrees. Beyond 100 km/h
  // it stays at 15.
  const struct {
    float speed, angle;
  } cases[] = {{0, 40}, {50, 27.5f}, {100, 15}, {160, 15}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(ScheduledSteerAngle(steering, steering.steerAngle, c.speed), c.angle) << c.speed << " km/h";
}

TEST(Steering, AdjusterSlowsTheBuildUpAtSpeedOnly) {
  SteeringTuning steering;
  steering.steerAngleSensitivityAdjuster = true;
  VehicleState state;

  state.speed = 0.f;
  SmoothSteering(steering, state, 1.f);
  EXPECT_FLOAT_EQ(state.smoothedSteerInput, 1.f);  // standing: at once

  state.smoothedSteerInput = 0.f;
  state.speed = 60.f;
  SmoothSteering(steering, state, 1.f);
  // At 60 km/h each call adds 0.05 towards the full input.
  EXPECT_FLOAT_EQ(state.smoothedSteerInput, 0.05f);
  SmoothSteering(steering, state, 1.f);
  EXPECT_FLOAT_EQ(state.smoothedSteerInput, 0.1f);
  SmoothSteering(steering, state, 0.f);
  EXPECT_FLOAT_EQ(state.smoothedSteerInput, 0.f);  // back to centre: at once

  steering.steerAngleSensitivityAdjuster = false;
  // Still at 60 km/h, but with the adjuster off the whole input arrives in one call.
  SmoothSteering(steering, state, -0.7f);
  EXPECT_FLOAT_EQ(state.smoothedSteerInput, -0.7f);
}

TEST(Steering, CounterSteerFollowsAnEstablishedRearSlideOutsideFirstGear) {
  AidTuning aids;
  VehicleState state;
  state.speed = 40.f;
  state.steerAngle = 20.f;
  state.smoothedSteerInput = 0.5f;

  MeasureCounterSteer(state, 0.4f);  // the slide starts: nothing yet
  EXPECT_FLOAT_EQ(state.counterSteerInput, 0.f);
  EXPECT_TRUE(state.rearSkidding);
  // A second call is needed because the first only records that the rear is sliding.
  MeasureCounterSteer(state, 0.4f);
  EXPECT_FLOAT_EQ(state.counterSteerInput, 0.3f);

  state.currentGear = 2;
  EXPECT_FLOAT_EQ(FrontWheelSteerAngle(aids, state), 16.f);  // 20 * (0.5 + 0.3)
  state.currentGear = 0;  // first gear and reverse: no counter-steer
  EXPECT_FLOAT_EQ(FrontWheelSteerAngle(aids, state), 10.f);
  state.currentGear = 2;
  state.smoothedSteerInput = 1.f;
  // The sum would be 20 * (1 + 0.3) = 26, so it is cut to the steering angle of 20.
  EXPECT_FLOAT_EQ(FrontWheelSteerAngle(aids, state), 20.f);  // never past the largest angle
  aids.applyCounterSteering = false;
  state.smoothedSteerInput = 0.5f;
  EXPECT_FLOAT_EQ(FrontWheelSteerAngle(aids, state), 10.f);

  MeasureCounterSteer(state, 0.1f);  // slide over
  MeasureCounterSteer(state, 0.1f);
  EXPECT_FLOAT_EQ(state.counterSteerInput, 0.f);
  EXPECT_FALSE(state.rearSkidding);
}

TEST(Steering, CabinWheelTurnsAboutItsChosenAxis) {
  SteeringTuning steering;  // multiplier 3
  const Quat rest = Euler(20.f, 0.f, 0.f);
  steering.steeringWheelRotateAround = SteeringWheelRotateAround::ZAxis;
  const Quat turned = SteeringWheelRotation(steering, rest, 10.f);
  const Quat expected = rest * AngleAxis(30.f, Axis::forward);
  // A quaternion and its negative describe the same rotation, hence the absolute value. The turn
  // is 10 * 3 = 30 degrees about the wheel's own tilted axis.
  EXPECT_NEAR(std::abs(glm::dot(turned, expected)), 1.f, 1e-6f);
}

}  // namespace
}  // namespace kb
