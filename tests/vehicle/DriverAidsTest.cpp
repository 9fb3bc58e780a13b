/*
 * Calls the driver-aid functions directly with hand-made slips, speeds and torques, so each
 * expected figure can be worked out on paper without a scene. The functions return a torque, force
 * or grip factor, and several also leave flags in VehicleState that tell whether the aid acted.
 * Stability control takes two calls in a fixed order: StabilityCheck stores the axle slips and
 * flags, then StabilityBrakeTorque turns them into a torque for one corner. The table tests build
 * a fresh state for every case, so no flag carries over.
 */
#include <gtest/gtest.h>

#include "vehicle/DriverAids.h"

namespace kb {
namespace {

// The release is all or nothing: at slip 0.35 a torque of 2000 becomes 0, at 0.1 it passes whole.
// ABSAct reports a real release, so a slip of 0.9 with no brake asked leaves it false.
TEST(DriverAids, AntiLockReleasesASlidingWheelUnlessTheHandbrakeIsPulled) {
  struct Case {
    const char* what;
    bool abs;
    float handbrake, slip, torque;
    float applied;
    bool act;
  } cases[] = {
      {"rolling wheel braked", true, 0, 0.1f, 2000, 2000, false},
      {"locking on dry asphalt: released", true, 0, 0.35f, 2000, 0, true},
      {"locked, slip reported either sign", true, 0, -0.8f, 1000, 0, true},
      {"no brake asked: nothing to release", true, 0, 0.9f, 0, 0, false},
      {"handbrake pulled: passes unchanged", true, 0.5f, 0.9f, 3000, 3000, false},
      {"aid off: passes unchanged", false, 0, 0.9f, 2000, 2000, false},
  };
  for (const Case& c : cases) {
    AidTuning aids;
    aids.ABS = c.abs;
    VehicleState state;
    EXPECT_FLOAT_EQ(AntiLockBrake(aids, state, c.handbrake, c.slip, c.torque), c.applied) << c.what;
    EXPECT_EQ(state.ABSAct, c.act) << c.what;
  }
}

// The cut is the size of the slip times the torque, limited to the engine torque of 2000. Slip
// -0.6 on 1000 cuts 600 and leaves 400; slip -3 would cut 3000, is held to 2000 and leaves -1000.
// The lamp has its own threshold, so a slip of 0.2 cuts without lighting it.
TEST(DriverAids, TractionControlWorksOnlyOnTurningWheels) {
  // Forward slip is positive braking and negative spinning, as the wheel collider reports it.
  struct Case {
    const char* what;
    float rpm, slip, torque;
    float applied;
    bool act;
  } cases[] = {
      {"creeping wheel: aid inert below 100 rpm", 99, -0.9f, 1000, 1000, false},
      {"creeping backwards: still inert", -50, 0.6f, 1000, 1000, false},
      {"gripping wheel", 300, -0.05f, 1000, 950, false},
      {"spinning wheel loses drive, lamp lit", 600, -0.6f, 1000, 400, true},
      {"spinning hard: the cut is at most the engine torque", 900, -3.f, 1000, -1000, true},
      {"slight spin: a small cut, lamp dark", 600, -0.2f, 1000, 800, false},
      {"wheel dragging past the threshold", 300, 0.3f, 1000, 700, true},
      {"cut never exceeds the engine torque", 300, 0.9f, 4000, 2000, true},
  };
  for (const Case& c : cases) {
    AidTuning aids;
    VehicleState state;
    EXPECT_FLOAT_EQ(TractionControl(aids, state, 2000.f, c.rpm, c.slip, c.torque), c.applied) << c.what;
    EXPECT_EQ(state.TCSAct, c.act) << c.what;
  }
  AidTuning off;
  off.TCS = false;
  VehicleState state;
  // The same spin lost 600 in the table above; with the aid off the torque passes whole.
  EXPECT_FLOAT_EQ(TractionControl(off, state, 2000.f, 600.f, -0.6f, 1000.f), 1000.f);
}

TEST(DriverAids, StabilityBrakesEachAxleByTheOtherAxlesSlide) {
  AidTuning aids;  // threshold 0.25, strength 0.25
  VehicleState state;
  // The slips of an axle are added with their signs: the rear gives 0.35, over the threshold of
  // 0.25, and the front 0.1, below it.
  StabilityCheck(aids, state, {0.05f, 0.05f, 0.2f, 0.15f});  // rear sliding out
  EXPECT_FALSE(state.overSteering);
  EXPECT_TRUE(state.underSteering);
  EXPECT_TRUE(state.ESPAct);
  EXPECT_FLOAT_EQ(state.rearSlip, 0.35f);
  // Zero and no value differ: zero orders the brake released, no value means that stability
  // control leaves this corner alone. The sign of the other axle's slip picks the side, so a
  // positive 0.1 brakes the right wheel only.
  EXPECT_EQ(StabilityBrakeTorque(aids, state, Corner::RearLeft, 2000.f), 0.f);  // released this frame
  EXPECT_FLOAT_EQ(StabilityBrakeTorque(aids, state, Corner::RearRight, 2000.f).value(), 500.f * 0.1f);
  EXPECT_FALSE(StabilityBrakeTorque(aids, state, Corner::FrontLeft, 2000.f).has_value());

  // The state is reused, so the check must also clear the flag of the earlier slide. The rear sum
  // is now -0.15, and its negative sign moves the braking to the left wheel.
  StabilityCheck(aids, state, {-0.2f, -0.1f, -0.1f, -0.05f});  // front sliding
  EXPECT_TRUE(state.overSteering);
  EXPECT_FALSE(state.underSteering);
  EXPECT_FLOAT_EQ(StabilityBrakeTorque(aids, state, Corner::FrontLeft, 2000.f).value(), 500.f * 0.15f);
  EXPECT_FLOAT_EQ(StabilityBrakeTorque(aids, state, Corner::FrontRight, 2000.f).value(), 0.f);
  EXPECT_FALSE(StabilityBrakeTorque(aids, state, Corner::RearRight, 2000.f).has_value());

  // Both axles add up to 0.2, just under the threshold.
  StabilityCheck(aids, state, {0.1f, 0.1f, 0.1f, 0.1f});
  EXPECT_FALSE(state.ESPAct);
}

TEST(DriverAids, TractionHelperSoftensOnlyAWheelSteeringAgainstTheSlide) {
  EXPECT_NEAR(DriftAngle({0, 0, 1}, {0, 1, 0}, {1, 0, 1}), -0.785398f, 1e-5f);  // sliding right of the heading
  // Only the part of the velocity across the up axis counts. Nothing is left of a purely vertical
  // one, and the angle must then be 0.
  EXPECT_FLOAT_EQ(DriftAngle({0, 0, 1}, {0, 1, 0}, {0, 5, 0}), 0.f);  // no ground velocity
  // Drift and steering have opposite signs here, so the factor is 1 - 0.5 * 0.8 = 0.6. With -4 as
  // the last value it would be 1 - 0.5 * 4 = -1, which is held at 0.
  EXPECT_FLOAT_EQ(TractionHelperFactor(0.5f, -0.3f, 10.f, 0.8f), 0.6f);  // against the slide
  EXPECT_FLOAT_EQ(TractionHelperFactor(0.5f, -0.3f, -10.f, 0.8f), 1.f);  // with it
  EXPECT_FLOAT_EQ(TractionHelperFactor(0.5f, -0.3f, 10.f, -4.f), 0.f);   // never negative
}

TEST(DriverAids, AntiRollPushesTheAxlesLevelAndLeavesPitchAloneByDefault) {
  AidTuning aids;  // 5000 front and rear, vertical 0
  // Leaning left: left wheels compressed (less travel), front-right in the air.
  const std::array<WheelTravel, kCorners> travel{{{true, 0.2f}, {false, 1.f}, {true, 0.3f}, {true, 0.7f}}};
  // An airborne wheel counts as fully extended, with travel 1, so the front-left gets (1 - 0.2) *
  // 5000 = 4000. At the rear (0.7 - 0.3) * 5000 gives 2000 up on one side and down on the other.
  const auto f = AntiRollForces(aids, travel);
  EXPECT_FLOAT_EQ(f[0], 4000.f);   // lifts the compressed front-left
  EXPECT_FLOAT_EQ(f[1], 0.f);      // airborne: nothing
  EXPECT_FLOAT_EQ(f[2], 2000.f);
  EXPECT_FLOAT_EQ(f[3], -2000.f);  // pulls the extended rear-right down
  // With the bars across the axles at zero, only the coupling between front and rear is left to
  // measure.
  aids.antiRollFrontHorizontal = aids.antiRollRearHorizontal = 0.f;
  aids.antiRollVertical = 1000.f;
  const auto pitch = AntiRollForces(aids, travel);
  EXPECT_FLOAT_EQ(pitch[0], 100.f);  // (0.2 - 0.3) * 1000 on front-left, opposite on rear-left
  EXPECT_FLOAT_EQ(pitch[2], -100.f);
  EXPECT_FLOAT_EQ(pitch[3], 300.f);  // (1 - 0.7) * 1000 reaches the grounded rear-right
}

TEST(DriverAids, DriftRuleLosesGripWithTheSlideDownToEachAxlesFloor) {
  const DriftCaps caps;
  const DriftGrip gripping = DriftRule(true, 0.f, caps);
  EXPECT_FLOAT_EQ(gripping.forwardExtremum, 1.f);
  EXPECT_FLOAT_EQ(gripping.sidewaysAsymptote, 0.75f);
  // The peaks fall by f and the forward asymptote by half of it: 1 - 0.64 = 0.36 and 0.75 - 0.32 =
  // 0.43. The sideways values would fall as low, but stop at the front floor of 0.5.
  const DriftGrip front = DriftRule(true, 8.f, caps);  // f = 0.64
  EXPECT_FLOAT_EQ(front.forwardExtremum, 0.36f);
  EXPECT_FLOAT_EQ(front.forwardAsymptote, 0.43f);
  EXPECT_FLOAT_EQ(front.sidewaysExtremum, 0.5f);
  EXPECT_FLOAT_EQ(front.sidewaysAsymptote, 0.5f);
  // The same slide would bring the rear peaks to 0.36 too, so 0.75 and 0.45 are the rear axle's
  // own floors.
  const DriftGrip rear = DriftRule(false, 8.f, caps);
  EXPECT_FLOAT_EQ(rear.forwardExtremum, 0.75f);
  EXPECT_FLOAT_EQ(rear.sidewaysExtremum, 0.45f);
}

}  // namespace
}  // namespace kb
