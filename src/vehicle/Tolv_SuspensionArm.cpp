/*
 * Turns a suspension arm by its wheel's travel, measured in the collider's local frame so that the
 * vehicle's own movement does not count. Start records the resting pose that Update works from.
 */
#include "vehicle/Tolv_SuspensionArm.h"

#include "platform/core/Transform.h"
#include "platform/physics/WheelCollider.h"

namespace kb {

float Tolv_SuspensionArm::WheelHeight() const {
  Vec3 position;
  Quat rotation;
  wheelcollider->GetWorldPose(position, rotation);
  return wheelcollider->transform().InverseTransformPoint(position).y;
}

void Tolv_SuspensionArm::Start() {
  restEulerAngles_ = transform().localEulerAngles();
  restWheelHeight_ = WheelHeight();
}

void Tolv_SuspensionArm::Update() {
  static constexpr Vec3 axes[] = {kb::Axis::right, kb::Axis::up, kb::Axis::forward};
  // With the default factors, a wheel 0.1 m above rest gives 15 - 30 = -15 degrees.
  const float swing = (WheelHeight() - restWheelHeight_) * angleFactor - offsetAngle;
  transform().SetLocalRotation(Euler(restEulerAngles_) * AngleAxis(swing, axes[static_cast<int>(axis)]));
}

}  // namespace kb
