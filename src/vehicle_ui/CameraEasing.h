#pragma once
// The easing steps the camera views share.
#include "platform/core/Math.h"

namespace kb::camera {

// Interpolates angles in degrees along the shorter arc; the fraction is clamped to 0..1.
float LerpAngle(float a, float b, float t);

// Normalised linear interpolation of rotations; the fraction is clamped to 0..1.
Quat Nlerp(const Quat& a, const Quat& b, float t);

// Critically damped approach of `current` to `target` within about `smoothTime` seconds,
// with no speed limit; `velocity` carries the state between calls. Never overshoots.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

}  // namespace kb::camera
