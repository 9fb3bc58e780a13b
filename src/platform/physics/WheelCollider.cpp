/*
 * Keeps a wheel's tunables and inputs in a bullet::Wheel and reads speed, contact and pose back
 * from it; no force is worked out here. OnEnable registers the collider with the scene's physics
 * world and OnDisable takes it out. The Wheel exists from construction, so setters work before
 * registration too. Several of them limit their input, so a getter may return another value than
 * was passed. Contact and pose depend on body_, which is checked first because the Wheel outlives
 * a registration.
 */
#include "platform/physics/WheelCollider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/Convert.h"
#include "platform/physics/bullet/WorldImpl.h"

namespace kb {

using bullet::ToVec3;

WheelCollider::WheelCollider() : wheel_(std::make_unique<bullet::Wheel>()) {}
// Defined here because unique_ptr needs the complete bullet::Wheel to delete it, and the header
// only declares that type.
WheelCollider::~WheelCollider() = default;

void WheelCollider::OnEnable() { scene().Service<PhysicsWorld>().impl().Add(*this); }

void WheelCollider::OnDisable() {
  // The world is looked up without insisting on it: if none is found, there is nothing to leave.
  if (auto* world = scene().FindService<PhysicsWorld>()) world->impl().Remove(*this);
}

float WheelCollider::radius() const { return wheel_->params.radius; }
// The floor keeps the radius above zero, and with it the spin inertia m*r*r/2: -1 is stored as
// 0.01.
void WheelCollider::SetRadius(float metres) { wheel_->params.radius = std::max(metres, 0.01f); }
float WheelCollider::mass() const { return wheel_->params.mass; }
void WheelCollider::SetMass(float kilograms) { wheel_->params.mass = std::max(kilograms, 0.01f); }
float WheelCollider::wheelDampingRate() const { return wheel_->params.dampingRate; }
void WheelCollider::SetWheelDampingRate(float rate) { wheel_->params.dampingRate = std::max(rate, 0.f); }
float WheelCollider::rollingResistance() const { return wheel_->params.rollingResistance; }
void WheelCollider::SetRollingResistance(float coefficient) {
  wheel_->params.rollingResistance = std::max(coefficient, 0.f);
}
float WheelCollider::suspensionDistance() const { return wheel_->params.suspensionDistance; }
void WheelCollider::SetSuspensionDistance(float metres) { wheel_->params.suspensionDistance = std::max(metres, 0.f); }
float WheelCollider::forceAppPointDistance() const { return wheel_->params.forceAppPointDistance; }
void WheelCollider::SetForceAppPointDistance(float metres) { wheel_->params.forceAppPointDistance = metres; }

JointSpring WheelCollider::suspensionSpring() const {
  const WheelParams& p = wheel_->params;
  return {p.spring, p.damper, p.targetPosition};
}

void WheelCollider::SetSuspensionSpring(const JointSpring& spring) {
  WheelParams& p = wheel_->params;
  p.spring = std::max(spring.spring, 0.f);
  p.damper = std::max(spring.damper, 0.f);
  // The target is a share of the travel, so 1.4 is stored as 1, fully extended.
  p.targetPosition = Mathf::Clamp01(spring.targetPosition);
}

const WheelFrictionCurve& WheelCollider::forwardFriction() const { return wheel_->params.forwardFriction; }
void WheelCollider::SetForwardFriction(const WheelFrictionCurve& curve) { wheel_->params.forwardFriction = curve; }
const WheelFrictionCurve& WheelCollider::sidewaysFriction() const { return wheel_->params.sidewaysFriction; }
void WheelCollider::SetSidewaysFriction(const WheelFrictionCurve& curve) { wheel_->params.sidewaysFriction = curve; }

float WheelCollider::motorTorque() const { return wheel_->motorTorque; }
// Inputs that are not finite count as none: one poisoned value would spread through the body.
namespace {
float Finite(float v) { return std::isfinite(v) ? v : 0.f; }
}  // namespace
void WheelCollider::SetMotorTorque(float newtonMetres) { wheel_->motorTorque = Finite(newtonMetres); }
float WheelCollider::brakeTorque() const { return wheel_->brakeTorque; }
// Finite comes first, since std::max would hand a NaN in its first place straight back. A torque
// of -50 becomes 0.
void WheelCollider::SetBrakeTorque(float newtonMetres) { wheel_->brakeTorque = std::max(Finite(newtonMetres), 0.f); }
float WheelCollider::steerAngle() const { return wheel_->steerAngle; }
void WheelCollider::SetSteerAngle(float degrees) { wheel_->steerAngle = Finite(degrees); }

float WheelCollider::rpm() const { return wheel_->rpm(); }
// Without a body the stored contact is no longer current, so it does not count.
bool WheelCollider::isGrounded() const { return body_ && wheel_->contact.grounded; }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!isGrounded()) return false;
  const bullet::WheelContact& c = wheel_->contact;
  hit.point = ToVec3(c.point);
  hit.normal = ToVec3(c.normal);
  hit.forwardDir = ToVec3(c.forward);
  hit.sidewaysDir = ToVec3(c.sideways);
  hit.force = c.force;
  hit.forwardSlip = c.forwardSlip;
  hit.sidewaysSlip = c.sidewaysSlip;
  const bullet::ObjectTag* tag = bullet::TagOf(c.ground);
  // The collider can be null even on a hit, when the ground object carries no tag.
  hit.collider = tag ? tag->Part(c.groundPart) : nullptr;
  return true;
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
  if (!body_) {
    // With no body to hang from, the wheel is shown fully extended: a distance of 0.3 puts it 0.3
    // below the centre, without steer or spin.
    position = transform().TransformPoint(center_) - transform().up() * suspensionDistance();
    rotation = transform().rotation();
    return;
  }
  const btTransform pose = wheel_->WorldPose(bullet::WorldImpl::BodyPose(*body_));
  position = ToVec3(pose.getOrigin());
  rotation = bullet::ToQuat(pose.getRotation());
}

}  // namespace kb
