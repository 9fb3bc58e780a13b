/*
 * Turns wheel slips, suspension travel and body motion into brake, drive, anti-roll and grip
 * values. The ABS and TCS rules take a torque, return the one to use and note in VehicleState
 * whether they acted. Stability control has two stages: StabilityCheck stores the axle slips and
 * flags, and StabilityBrakeTorque reads them for each wheel, so the check has to run first. The
 * remaining functions depend on their arguments alone.
 */
#include "vehicle/DriverAids.h"

#include <cmath>

#include "vehicle/Clamp.h"

namespace kb {

namespace {
constexpr float kTCSLampSlip = 0.25f;  // wheelspin past this is a cut a driver feels
}  // namespace

float AntiLockBrake(const AidTuning& aids, VehicleState& state, float handbrakeInput, float forwardSlip,
                    float brakeTorque) {
  if (!aids.ABS || handbrakeInput > 0.1f) return brakeTorque;
  // Clamp01 makes the torque act as a switch: from 1 N*m up the slip counts in full, and without
  // braking the product is 0. With a threshold of 0.35, slip -0.4 at 1500 N*m gives 0.4 and
  // releases the wheel.
  state.ABSAct = std::abs(forwardSlip) * Mathf::Clamp01(brakeTorque) >= aids.ABSThreshold;
  return state.ABSAct ? 0.f : brakeTorque;
}

float TractionControl(const AidTuning& aids, VehicleState& state, float engineTorque, float wheelRpm,
                      float forwardSlip, float torque) {
  if (!aids.TCS) return torque;
  if (std::abs(wheelRpm) < 100.f) {
    state.TCSAct = false;
    return torque;
  }
  // The cut takes the sign of the slip, so each branch clamps it to its own side and can only
  // reduce a positive torque. Slip -0.5 on 1000 N*m at strength 0.5 gives -250, leaving 750; a
  // slip between 0 and 0.25 is clamped to no cut.
  const float cut = forwardSlip * torque * aids.TCSStrength;
  if (forwardSlip > 0.25f) {
    state.TCSAct = true;
    return torque - ClampLowFirst(cut, 0.f, engineTorque);
  }
  // The lamp means what a driver expects: lit while a spinning wheel's drive is being cut
  // (forward slip is negative under wheelspin), not only while a wheel drags.
  state.TCSAct = forwardSlip < -kTCSLampSlip;
  return torque + ClampLowFirst(cut, -engineTorque, 0.f);
}

void StabilityCheck(const AidTuning& aids, VehicleState& state, const std::array<float, kCorners>& sidewaysSlip) {
  // Slips are summed with their signs, so opposite slides on one axle cancel: 0.3 and -0.3 give 0.
  // The front sum sets overSteering and the rear sum underSteering, which is the pairing
  // StabilityBrakeTorque relies on.
  state.frontSlip = sidewaysSlip[0] + sidewaysSlip[1];
  state.rearSlip = sidewaysSlip[2] + sidewaysSlip[3];
  state.overSteering = std::abs(state.frontSlip) >= aids.ESPThreshold;
  state.underSteering = std::abs(state.rearSlip) >= aids.ESPThreshold;
  state.ESPAct = state.overSteering || state.underSteering;
}

std::optional<float> StabilityBrakeTorque(const AidTuning& aids, const VehicleState& state, Corner corner,
                                          float brakeTorque) {
  // An axle's own slide opens the gate, while the other axle's signed slip sets the amount and
  // picks the side. With underSteering set, frontSlip -0.5, strength 0.5 and 2000 N*m, the rear
  // left wheel gets 500 and the rear right 0, which is a value and not nullopt.
  const float scale = brakeTorque * aids.ESPStrength;
  switch (corner) {
    case Corner::RearLeft:
      if (state.underSteering) return scale * std::max(-state.frontSlip, 0.f);
      break;
    case Corner::RearRight:
      if (state.underSteering) return scale * std::max(state.frontSlip, 0.f);
      break;
    case Corner::FrontLeft:
      if (state.overSteering) return scale * std::max(-state.rearSlip, 0.f);
      break;
    case Corner::FrontRight:
      if (state.overSteering) return scale * std::max(state.rearSlip, 0.f);
      break;
  }
  return std::nullopt;
}

float DriftAngle(const Vec3& forward, const Vec3& up, const Vec3& velocity) {
  Vec3 v = velocity - up * glm::dot(velocity, up);
  const float length = glm::length(v);
  // Without sideways or forward motion there is no direction to measure, and dividing by the
  // length would give NaN.
  if (length < 1e-6f) return 0.f;
  v /= length;
  // Rounding can push the product just past 1, where asin is NaN, hence the clamp. Since asin ends
  // at a quarter turn, a slide of 120 degrees reads as 60.
  return -std::asin(std::clamp(glm::dot(glm::cross(forward, v), up), -1.f, 1.f));
}

float TractionHelperFactor(float tractionHelperStrength, float driftAngle, float wheelSteerAngle, float yawRate) {
  // Opposite signs mean steering against the slide. Strength 0.5 at a yaw rate of 0.6 rad/s leaves
  // a factor of 0.7, and from 2 rad/s the factor is 0.
  if (driftAngle * wheelSteerAngle < 0.f) return 1.f - Mathf::Clamp01(tractionHelperStrength * std::abs(yawRate));
  return 1.f;
}

std::array<float, kCorners> AntiRollForces(const AidTuning& aids, const std::array<WheelTravel, kCorners>& w) {
  enum { FL, FR, RL, RR };
  std::array<float, kCorners> force{};
  // Forces add up because each wheel belongs to a left-right pair and a front-rear pair. An
  // airborne wheel's share is dropped, yet its travel still loads its partner.
  auto push = [&](int wheel, float f) {
    if (w[static_cast<std::size_t>(wheel)].grounded) force[static_cast<std::size_t>(wheel)] += f;
  };
  auto travel = [&](int wheel) { return w[static_cast<std::size_t>(wheel)].travel; };
  // The more compressed wheel is pushed up and its partner down. Travels of 0.3 left and 0.7 right
  // at 10000 give -4000, so the left wheel gets +4000 N and the right -4000 N.
  const float front = (travel(FL) - travel(FR)) * aids.antiRollFrontHorizontal;
  push(FL, -front);
  push(FR, front);
  const float rear = (travel(RL) - travel(RR)) * aids.antiRollRearHorizontal;
  push(RL, -rear);
  push(RR, rear);
  const float left = (travel(FL) - travel(RL)) * aids.antiRollVertical;
  push(FL, -left);
  push(RL, left);
  const float right = (travel(FR) - travel(RR)) * aids.antiRollVertical;
  push(FR, -right);
  push(RR, right);
  return force;
}

DriftGrip DriftRule(bool frontWheel, float sidewaysSpeed, const DriftCaps& caps) {
  // Squaring makes the slide's direction irrelevant. At 5 m/s f is 0.25, so the extremum formula
  // gives 0.75 and the asymptote formula 0.625 before the floors and caps; from 10 m/s the
  // extremum formula yields nothing and the floors hold.
  const float f = sidewaysSpeed * sidewaysSpeed / 100.f;
  const float forwardFloor = frontWheel ? 0.1f : 0.75f;
  const float sidewaysFloor = frontWheel ? 0.5f : 0.45f;
  return {ClampLowFirst(1.f - f, forwardFloor, caps.driftForwardExtremumMax),
          ClampLowFirst(0.75f - 0.5f * f, forwardFloor, caps.driftForwardAsymptoteMax),
          ClampLowFirst(1.f - f, sidewaysFloor, caps.driftSidewaysExtremumMax),
          ClampLowFirst(0.75f - 0.5f * f, sidewaysFloor, caps.driftSidewaysAsymptoteMax)};
}

}  // namespace kb
