#pragma once
// Pieces every driven vehicle's builder shares: the wheels' tuning as the vehicle files
// give it, and a wheel collider with its Tolv wheel made from it.
#include <string>

#include "platform/core/Resources.h"
#include "platform/core/Math.h"
#include "platform/physics/WheelCollider.h"

namespace kb {
class Scene;
class Transform;
class Tolv_WheelCollider;
}  // namespace kb

namespace kb::content {

struct FrictionData {
  float extremumSlip = 0.3f, extremumValue = 1.f, asymptoteSlip = 0.8f, asymptoteValue = 0.6f, stiffness = 1.5f;
  WheelFrictionCurve curve() const { return {extremumSlip, extremumValue, asymptoteSlip, asymptoteValue, stiffness}; }
};
KB_JSON_READER(FrictionData);

struct WheelData {
  float radius = 0.5f;                 // m
  float suspensionDistance = 0.3f;     // m of travel
  float spring = 250000.f;             // N/m
  float damper = 25000.f;              // N*s/m
  float targetPosition = 0.5f;         // rest point along the travel
  float forceAppPointDistance = 0.1f;  // m
  float dampingRate = 1.f;
  float rollingResistance = 0.f;  // share of the load holding back the wheel's roll
  FrictionData forwardFriction;
  FrictionData sidewaysFriction{0.3f, 1.f, 0.5f, 0.8f, 1.5f};

  // Where a wheel is mounted above the ground: at the top of its travel, so it rests one
  // radius up.
  float mountHeight() const { return radius + suspensionDistance * targetPosition; }
};
KB_JSON_READER(WheelData);
void CheckRanges(const WheelData& w);

Tolv_WheelCollider& AddWheel(Scene& scene, Transform& parent, const std::string& name, const Vec3& mount,
                             const WheelData& data);

}  // namespace kb::content
