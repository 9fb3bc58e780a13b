/*
 * Resets the shadow's world angles each frame to 90 degrees of pitch and the vehicle's yaw, doing
 * nothing without a vehicle above it.
 */
#include "vehicle/Tolv_ShadowRotConst.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "vehicle/Tolv_CarControllerV3.h"

namespace kb {

void Tolv_ShadowRotConst::Start() {
  if (auto* car = GetComponentInParent<Tolv_CarControllerV3>()) vehicleRoot_ = &car->transform();
}

void Tolv_ShadowRotConst::Update() {
  if (!vehicleRoot_) return;
  transform().SetEulerAngles({90.f, vehicleRoot_->eulerAngles().y, 0.f});
}

}  // namespace kb
