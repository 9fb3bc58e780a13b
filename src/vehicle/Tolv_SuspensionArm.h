#pragma once
// Tolv_SuspensionArm: swings a suspension-arm model with its wheel. Each frame the arm turns
// about its own axis in proportion to how far the wheel has moved from where it was at the
// start, less a fixed offset.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace kb {

class WheelCollider;

class Tolv_SuspensionArm : public Component {
 public:
  enum class Axis { X, Y, Z };

  Ref<WheelCollider> wheelcollider;
  Axis axis = Axis::X;
  float offsetAngle = 30.f;   // deg taken off the swing
  float angleFactor = 150.f;  // deg of swing per metre of wheel travel

  void Start() override;
  void Update() override;

 private:
  float WheelHeight() const;

  Vec3 restEulerAngles_{0.f};  // deg, the arm's local angles at the start
  float restWheelHeight_ = 0.f;  // m
};

}  // namespace kb
