#pragma once
// WheelCollider: a raycast wheel of the Rigidbody above it (see bullet/WheelVehicle.h for
// how it is solved). The object's position plus `center` is the top of the suspension
// travel; the wheel hangs up to `suspensionDistance` below it along the body's up axis.
// Motor torque, brake torque and steer angle are inputs the vehicle sets every frame.
#include <memory>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/WheelParams.h"

namespace kb {

class Rigidbody;
namespace bullet {
class WorldImpl;
struct Wheel;
}  // namespace bullet

struct JointSpring {
  float spring = 35000.f;        // N/m
  float damper = 4500.f;         // N*s/m
  float targetPosition = 0.5f;   // rest point along the travel: 0 fully compressed, 1 fully extended
};

class WheelCollider final : public Component {
 public:
  WheelCollider();
  ~WheelCollider() override;

  float radius() const;
  void SetRadius(float metres);
  float mass() const;
  void SetMass(float kilograms);
  float wheelDampingRate() const;
  void SetWheelDampingRate(float rate);
  // The tyre's rolling resistance coefficient: a torque of coefficient x load x radius
  // against the wheel's spin (about 0.007-0.012 for a bus tyre on asphalt).
  float rollingResistance() const;
  void SetRollingResistance(float coefficient);
  float suspensionDistance() const;
  void SetSuspensionDistance(float metres);
  float forceAppPointDistance() const;
  void SetForceAppPointDistance(float metres);
  JointSpring suspensionSpring() const;
  void SetSuspensionSpring(const JointSpring& spring);
  const WheelFrictionCurve& forwardFriction() const;
  void SetForwardFriction(const WheelFrictionCurve& curve);
  const WheelFrictionCurve& sidewaysFriction() const;
  void SetSidewaysFriction(const WheelFrictionCurve& curve);
  const Vec3& center() const { return center_; }
  void SetCenter(const Vec3& local) { center_ = local; }

  float motorTorque() const;
  void SetMotorTorque(float newtonMetres);
  float brakeTorque() const;
  void SetBrakeTorque(float newtonMetres);
  float steerAngle() const;  // degrees, positive turns right
  void SetSteerAngle(float degrees);

  float rpm() const;
  bool isGrounded() const;
  // The contact of the last step; false (and `hit` untouched) in the air.
  bool GetGroundHit(WheelHit& hit) const;
  // The wheel's centre and rotation (steer and spin included), for its visual model.
  void GetWorldPose(Vec3& position, Quat& rotation) const;
  Rigidbody* attachedRigidbody() const { return body_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class bullet::WorldImpl;
  std::unique_ptr<bullet::Wheel> wheel_;
  Vec3 center_{0.f};
  Rigidbody* body_ = nullptr;  // set while registered
  bool orphanReported_ = false;
};

}  // namespace kb
