#pragma once
// Tolv_Chassis: lets a vehicle's body lean in corners and under braking. Two ways, chosen by
// Tolv_Settings::dontUseChassisJoint:
// - jointed: the chassis hangs from the vehicle on a sprung joint body (the settings'
//   chassisJoint template) and leans as the joint gives; its colliders are copied onto the
//   vehicle first, so collisions still come from the rigid vehicle body;
// - rotated: each physics step the chassis model is tilted by the body's pitch and yaw rates,
//   at most 3 degrees each way.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace kb {

class Rigidbody;
class Transform;
class Tolv_CarControllerV3;
struct Tolv_Settings;

class Tolv_Chassis : public Component {
 public:
  float verticalLean = 4.f;    // deg of pitch per rad/s of pitch rate
  float horizontalLean = 4.f;  // deg of roll per rad/s of yaw rate
  float horizontalLeanAngle = 0.f;  // deg, current roll
  float verticalLeanAngle = 0.f;    // deg, current pitch

  void Start() override;
  void OnEnable() override;
  void FixedUpdate() override;

 private:
  void BuildJointedChassis();
  Sequence ResetInterpolation();

  Ref<const Tolv_Settings> settings_;
  Tolv_CarControllerV3* car_ = nullptr;  // the vehicle above: lives as long as this chassis
  Rigidbody* rigid_ = nullptr;
  Transform* chassis_ = nullptr;         // the vehicle's chassis model
};

}  // namespace kb
