#pragma once
// The driver aids as rules on plain values: anti-lock brakes, traction control, the
// stability programme and its brakes, the traction helper, anti-roll bars and the drift
// preset's tyre rule. The controller and the wheels feed them what the wheel colliders
// report and apply what they return.
#include <array>
#include <optional>

#include "platform/core/Math.h"
#include "vehicle/VehicleState.h"
#include "vehicle/VehicleTuning.h"

namespace kb {

// The four main wheels, in the order the aids list them.
enum class Corner { FrontLeft, FrontRight, RearLeft, RearRight };
inline constexpr int kCorners = 4;

// ABS, inside every brake call: the torque a wheel gets for `brakeTorque` (N*m). A wheel
// slipping at or past ABSThreshold is released; the handbrake overrides the aid.
float AntiLockBrake(const AidTuning& aids, VehicleState& state, float handbrakeInput, float forwardSlip,
                    float brakeTorque);

// TCS, inside every drive call: the torque a driven wheel gets for `torque` (N*m). Spinning
// wheels (slip > 0.25) lose drive; below 100 wheel rpm the aid stays out.
float TractionControl(const AidTuning& aids, VehicleState& state, float engineTorque, float wheelRpm,
                      float forwardSlip, float torque);

// ESP, per physics step, from the wheels' sideways slips (FL, FR, RL, RR).
void StabilityCheck(const AidTuning& aids, VehicleState& state, const std::array<float, kCorners>& sidewaysSlip);

// ESP brakes, per frame and wheel: each axle is braked by the other axle's slide. Nothing
// when this wheel's axle gets no stability brake this frame.
std::optional<float> StabilityBrakeTorque(const AidTuning& aids, const VehicleState& state, Corner corner,
                                          float brakeTorque);

// rad: signed angle between the heading and the velocity in the vehicle's ground plane.
float DriftAngle(const Vec3& forward, const Vec3& up, const Vec3& velocity);
// The traction helper's factor on a front wheel's sideways grip: softened while the wheel
// steers against the slide, in proportion to the yaw rate.
float TractionHelperFactor(float tractionHelperStrength, float driftAngle, float wheelSteerAngle, float yawRate);

// Anti-roll bars: from each wheel's suspension travel (0 compressed .. 1 extended; 1 in
// the air), the force (N) along each wheel's up axis. Airborne wheels get none.
struct WheelTravel {
  bool grounded = false;
  float travel = 1.f;
};
std::array<float, kCorners> AntiRollForces(const AidTuning& aids, const std::array<WheelTravel, kCorners>& wheels);

// The drift preset's tyre values for a wheel, from the body's sideways speed in the
// wheel's frame (m/s). The caps are the wheel's drift maxima.
struct DriftGrip {
  float forwardExtremum, forwardAsymptote, sidewaysExtremum, sidewaysAsymptote;
};
struct DriftCaps {
  float driftForwardExtremumMax = 1.f;
  float driftForwardAsymptoteMax = 0.75f;
  float driftSidewaysExtremumMax = 1.f;
  float driftSidewaysAsymptoteMax = 0.75f;
};
DriftGrip DriftRule(bool frontWheel, float sidewaysSpeed, const DriftCaps& caps);

}  // namespace kb
