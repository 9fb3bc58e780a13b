/*
 * Supplies the stateless easing steps of the camera views; SmoothDamp keeps its speed in the
 * caller's variable.
 */
#include "vehicle_ui/CameraEasing.h"

#include <algorithm>

namespace kb::camera {

// The result is not wrapped: halfway from 350 to 10 gives 360.
float LerpAngle(float a, float b, float t) { return a + Mathf::DeltaAngle(a, b) * Mathf::Clamp01(t); }

Quat Nlerp(const Quat& a, const Quat& b, float t) {
  const float f = Mathf::Clamp01(t);
  // Through the nearer of the two equal quaternions, so the turn takes the short way.
  const Quat to = glm::dot(a, b) < 0.f ? -b : b;
  return glm::normalize(a * (1.f - f) + to * f);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  const float omega = 2.f / std::max(0.0001f, smoothTime);
  const float x = omega * dt;
  // Approximates exp(-x), which keeps long frames stable.
  const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float result = target + (change + temp) * e;
  // True once the step has passed the target: from 0 toward 10, a result of 10.2 becomes 10 and
  // the speed is dropped.
  if ((target - current > 0.f) == (result > target)) {
    result = target;
    velocity = 0.f;
  }
  return result;
}

}  // namespace kb::camera
