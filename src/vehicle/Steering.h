#pragma once
// Steering: the speed schedule of the largest wheel angle, input smoothing, the rear-slide
// counter-steer, the front wheels' angle and the cabin steering-wheel model.
#include "platform/core/Math.h"
#include "vehicle/VehicleState.h"
#include "vehicle/VehicleTuning.h"

namespace kb {

// deg: falls linearly from the authored angle at standstill to highspeedsteerAngle at
// highspeedsteerAngleAtspeed km/h, and holds there above it.
float ScheduledSteerAngle(const SteeringTuning& steering, float orgSteerAngle, float speed);

// Per frame. With the adjuster on, steering away from centre builds up by at most 3/speed
// per frame; returning toward centre, or any steering at standstill, is immediate.
void SmoothSteering(const SteeringTuning& steering, VehicleState& state, float steerInput);

// Per physics step, from the rear-right wheel's sideways slip: counter-steer follows a
// slide that was already under way in the previous step.
void MeasureCounterSteer(VehicleState& state, float rearRightSidewaysSlip);

// deg, the steer angle of a front wheel. No counter-steer in first gear or reverse.
float FrontWheelSteerAngle(const AidTuning& aids, const VehicleState& state);

// The cabin steering wheel's local rotation: its rest rotation turned by the front-left
// wheel's angle times the multiplier, about the chosen local axis.
Quat SteeringWheelRotation(const SteeringTuning& steering, const Quat& restRotation, float frontLeftSteerAngle);

}  // namespace kb
