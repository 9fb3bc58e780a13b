/*
 * Works out steering in stages that meet in VehicleState: smoothing writes smoothedSteerInput, the
 * slide measurement writes counterSteerInput, and the front wheel angle combines both with the
 * current steerAngle. The schedule and the cabin wheel rotation are pure calculations that leave
 * the state alone.
 */
#include "vehicle/Steering.h"

#include <algorithm>
#include <cmath>

namespace kb {

float ScheduledSteerAngle(const SteeringTuning& steering, float orgSteerAngle, float speed) {
  return Mathf::Lerp(orgSteerAngle, steering.highspeedsteerAngle, speed / steering.highspeedsteerAngleAtspeed);
}

void SmoothSteering(const SteeringTuning& steering, VehicleState& state, float steerInput) {
  // Magnitudes are compared, so 0.5 to -0.8 is smoothed but 0.5 to -0.3 jumps. At speed 60 the
  // step is 0.05, or 20 calls from centre to full lock. The speed test also prevents a division by
  // zero.
  if (steering.steerAngleSensitivityAdjuster && std::abs(steerInput) > std::abs(state.smoothedSteerInput) &&
      state.speed > 0.f) {
    state.smoothedSteerInput = Mathf::MoveTowards(state.smoothedSteerInput, steerInput, 3.f / state.speed);
  } else {
    state.smoothedSteerInput = steerInput;
  }
}

void MeasureCounterSteer(VehicleState& state, float rearRightSidewaysSlip) {
  // This must run before rearSkidding is updated below, because it needs the previous step's flag.
  // A slip of 0.4 gives 0 in its first step and 0.3 in the next.
  state.counterSteerInput = state.speed > 1.f && state.rearSkidding ? rearRightSidewaysSlip * 0.75f : 0.f;
  state.rearSkidding = std::abs(rearRightSidewaysSlip) > 0.25f;
}

float FrontWheelSteerAngle(const AidTuning& aids, const VehicleState& state) {
  const float input = aids.applyCounterSteering && state.currentGear != 0
                          ? state.smoothedSteerInput + state.counterSteerInput
                          : state.smoothedSteerInput;
  // Taken as a magnitude because clamp needs its lower bound not to exceed its upper one.
  const float limit = std::abs(state.steerAngle);
  return std::clamp(state.steerAngle * input, -limit, limit);
}

Quat SteeringWheelRotation(const SteeringTuning& steering, const Quat& restRotation, float frontLeftSteerAngle) {
  static constexpr Vec3 axes[] = {Axis::right, Axis::up, Axis::forward};
  const Vec3 axis = axes[static_cast<int>(steering.steeringWheelRotateAround)];
  return restRotation * AngleAxis(frontLeftSteerAngle * steering.steeringWheelAngleMultiplier, axis);
}

}  // namespace kb
