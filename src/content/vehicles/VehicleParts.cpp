/*
 * Checks the wheel tuning that vehicle files supply and turns it into a wheel object. AddWheel
 * sets up the physics collider completely, then adds the Tolv wheel on the same object.
 */
#include "content/vehicles/VehicleParts.h"

#include "platform/core/Json.h"
#include "platform/core/Scene.h"
#include "vehicle/Tolv_WheelCollider.h"

namespace kb::content {

KB_JSON_FIELDS(FrictionData, extremumSlip, extremumValue, asymptoteSlip, asymptoteValue, stiffness)

void CheckRanges(const WheelData& w) {
  constexpr std::string_view t = "WheelData";
  // The lower bound keeps out a zero or negative radius, which could not roll.
  json_detail::RequireRange(t, "radius", w.radius, 0.05f, 5.f);
  json_detail::RequireRange(t, "suspensionDistance", w.suspensionDistance, 0.f, 5.f);
  json_detail::RequireRange(t, "spring", w.spring, 0.f, 1e8f);
  json_detail::RequireRange(t, "damper", w.damper, 0.f, 1e7f);
  // A fraction of the travel, not a length. Within 0 to 1, mountHeight() stays between the radius
  // and the radius plus the full travel.
  json_detail::RequireRange(t, "targetPosition", w.targetPosition, 0.f, 1.f);
  json_detail::RequireRange(t, "dampingRate", w.dampingRate, 0.f, 1e4f);
  // Also a fraction: at 1 the resistance equals the whole load on the wheel.
  json_detail::RequireRange(t, "rollingResistance", w.rollingResistance, 0.f, 1.f);
}
KB_JSON_FIELDS(WheelData, radius, suspensionDistance, spring, damper, targetPosition, forceAppPointDistance,
               dampingRate, rollingResistance, forwardFriction, sidewaysFriction)

Tolv_WheelCollider& AddWheel(Scene& scene, Transform& parent, const std::string& name, const Vec3& mount,
                             const WheelData& data) {
  // The mount is local to the parent, so callers must give it in the parent's frame. The new
  // object belongs to the scene.
  GameObject& object = scene.CreateGameObject(name, &parent);
  object.transform().SetLocalPosition(mount);
  auto& collider = object.AddComponent<WheelCollider>();
  collider.SetRadius(data.radius);
  collider.SetSuspensionDistance(data.suspensionDistance);
  collider.SetSuspensionSpring({data.spring, data.damper, data.targetPosition});
  collider.SetForceAppPointDistance(data.forceAppPointDistance);
  collider.SetWheelDampingRate(data.dampingRate);
  collider.SetRollingResistance(data.rollingResistance);
  collider.SetForwardFriction(data.forwardFriction.curve());
  collider.SetSidewaysFriction(data.sidewaysFriction.curve());
  // Added last, so the collider beside it already has its radius, spring and friction when this
  // component arrives.
  return object.AddComponent<Tolv_WheelCollider>();
}

}  // namespace kb::content
