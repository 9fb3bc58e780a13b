#pragma once
// Rigidbody: puts an object under physics. A dynamic body writes its pose to the object's
// Transform after every step; a kinematic body is moved by its Transform before every step
// (and pushes dynamic bodies out of its way). Angular values are in rad/s.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace kb {

namespace bullet {
class WorldImpl;
class ContactTracker;
struct BodyState;
}  // namespace bullet

enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float kilograms);
  // Centre of mass in the object's frame. Follows the colliders until set.
  Vec3 centerOfMass() const;
  void SetCenterOfMass(const Vec3& local);
  void ResetCenterOfMass();
  Vec3 worldCenterOfMass() const;

  Vec3 velocity() const;
  void SetVelocity(const Vec3& metresPerSecond);
  Vec3 angularVelocity() const;
  void SetAngularVelocity(const Vec3& radiansPerSecond);
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond);

  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  float drag() const { return drag_; }
  void SetDrag(float perSecond);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float perSecond);
  RigidbodyInterpolation interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();
  // Whether the body may fall asleep when it comes to rest (on by default).
  void SetSleepingAllowed(bool allowed);

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vec3& force, const Vec3& worldPosition, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);
  // Velocity of the body at a world point, m/s.
  Vec3 GetPointVelocity(const Vec3& worldPoint) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class bullet::WorldImpl;
  friend class bullet::ContactTracker;
  std::unique_ptr<bullet::BodyState> state_;
  float mass_ = 1.f;
  float maxAngularVelocity_ = 7.f;
  float drag_ = 0.f, angularDrag_ = 0.05f;
  bool kinematic_ = false, useGravity_ = true, sleepingAllowed_ = true;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
};

}  // namespace kb
