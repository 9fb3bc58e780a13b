#include "platform/physics/TyreModel.h"

#include <algorithm>
#include <cmath>

namespace kb {
namespace {
constexpr float kLoadedGuard = 0.1f;   // m/s, while drive or brake torque acts
constexpr float kRollingGuard = 4.0f;  // m/s, a freely rolling wheel
constexpr float kSidewaysGuard = 1.0f;  // m/s
}  // namespace

float EvaluateFriction(const WheelFrictionCurve& c, float slip) {
  const float s = std::fabs(slip);
  float value;
  if (s < c.extremumSlip) {
    // Hermite segment with the initial slope twice the secant: stiff near zero, flat at the peak.
    const float x = s / c.extremumSlip;
    value = c.extremumValue * x * (2.0f - x);
  } else if (s < c.asymptoteSlip) {
    const float t = (s - c.extremumSlip) / (c.asymptoteSlip - c.extremumSlip);
    value = c.extremumValue + (c.asymptoteValue - c.extremumValue) * t * t * (3.0f - 2.0f * t);
  } else {
    value = c.asymptoteValue;
  }
  return std::max(0.0f, value * c.stiffness);
}

float PeakFriction(const WheelFrictionCurve& c) {
  return std::max(0.0f, std::max(c.extremumValue, c.asymptoteValue) * c.stiffness);
}

float ForwardSlip(float forwardSpeed, float rimSpeed, bool torqueApplied) {
  const float guard = torqueApplied ? kLoadedGuard : kRollingGuard;
  return (forwardSpeed - rimSpeed) / (std::fabs(forwardSpeed) + guard);
}

float SidewaysSlip(float sidewaysSpeed, float forwardSpeed) {
  return std::atan(sidewaysSpeed / (std::fabs(forwardSpeed) + kSidewaysGuard));
}

}  // namespace kb
