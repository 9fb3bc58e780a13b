/*
 * Drives one Bullet body from the component's properties and force calls. The body exists from
 * construction, so setters work before the component is enabled; enabling and disabling only add
 * it to and remove it from the scene's world. Velocities, damping and forces reach Bullet at once.
 * Changes to mass, centre of mass, gravity use or the kinematic flag are stored and marked through
 * Rebuild.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/Convert.h"
#include "platform/physics/bullet/WorldImpl.h"

namespace kb {

using bullet::ToBt;
using bullet::ToVec3;

// The body gets no motion state, and its inertia starts at Bullet's default of zero. Its user
// pointer leads to the tag, and the tag to this component, which is the way back from a Bullet
// object to its Rigidbody.
Rigidbody::Rigidbody() : state_(std::make_unique<bullet::BodyState>()) {
  btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, state_->compound.get());
  state_->body = std::make_unique<btRigidBody>(info);
  state_->body->setUserPointer(&state_->tag);
  state_->tag.body = this;
}

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() { scene().Service<PhysicsWorld>().impl().Add(*this); }

void Rigidbody::OnDisable() {
  // Uses FindService and tolerates null, since the world may not be there when a component is
  // disabled.
  if (auto* world = scene().FindService<PhysicsWorld>()) world->impl().Remove(*this);
}

namespace {
// Callers store the new value first. A body outside the world only keeps the dirty flag; a
// registered one also has its world invalidated.
void Rebuild(Rigidbody& body, bullet::BodyState& state) {
  state.shapeDirty = true;
  if (state.registered) body.scene().Service<PhysicsWorld>().impl().Invalidate();
}
}  // namespace

void Rigidbody::SetMass(float kilograms) {
  if (kilograms == mass_) return;
  mass_ = kilograms;
  Rebuild(*this, *state_);
}

Vec3 Rigidbody::centerOfMass() const { return state_->centerOfMass; }

void Rigidbody::SetCenterOfMass(const Vec3& local) {
  // Equal values alone are not enough to return: setting the very centre the colliders already
  // gave must still pin it.
  if (state_->centerOfMassSet && state_->centerOfMass == local) return;
  state_->centerOfMass = local;
  state_->centerOfMassSet = true;
  Rebuild(*this, *state_);
}

void Rigidbody::ResetCenterOfMass() {
  state_->centerOfMassSet = false;
  Rebuild(*this, *state_);
}

Vec3 Rigidbody::worldCenterOfMass() const {
  // The offset is rotated but not scaled. At position (10,0,0), turned 90 degrees about y, a local
  // centre of (0,0,1) lies at (11,0,0).
  return transform().position() + transform().rotation() * state_->centerOfMass;
}

Vec3 Rigidbody::velocity() const { return ToVec3(state_->body->getLinearVelocity()); }

void Rigidbody::SetVelocity(const Vec3& v) {
  state_->body->setLinearVelocity(ToBt(v));
  // Bullet does not move a sleeping body, so it must be woken for the new velocity to show.
  state_->body->activate();
}

Vec3 Rigidbody::angularVelocity() const { return ToVec3(state_->body->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  state_->body->setAngularVelocity(ToBt(w));
  state_->body->activate();
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = std::max(0.f, radiansPerSecond); }

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  // Old motion is cleared so that it does not resume when the body becomes dynamic again.
  if (kinematic) {
    state_->body->setLinearVelocity(btVector3(0, 0, 0));
    state_->body->setAngularVelocity(btVector3(0, 0, 0));
  }
  Rebuild(*this, *state_);
}

void Rigidbody::SetUseGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  Rebuild(*this, *state_);
}

void Rigidbody::SetDrag(float perSecond) {
  drag_ = perSecond;
  // Bullet sets both dampings in one call, so the angular value is sent again unchanged.
  state_->body->setDamping(drag_, angularDrag_);
}

void Rigidbody::SetAngularDrag(float perSecond) {
  angularDrag_ = perSecond;
  state_->body->setDamping(drag_, angularDrag_);
}

bool Rigidbody::IsSleeping() const { return !kinematic_ && state_->registered && !state_->body->isActive(); }

void Rigidbody::Sleep() {
  state_->body->setLinearVelocity(btVector3(0, 0, 0));
  state_->body->setAngularVelocity(btVector3(0, 0, 0));
  // When sleeping is not allowed, the body is only stopped and stays active.
  if (sleepingAllowed_) state_->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() { state_->body->activate(true); }

void Rigidbody::SetSleepingAllowed(bool allowed) {
  sleepingAllowed_ = allowed;
  // Forced, because Bullet's plain setActivationState cannot leave DISABLE_DEACTIVATION. A
  // kinematic body just records the flag.
  if (!kinematic_) state_->body->forceActivationState(allowed ? ACTIVE_TAG : DISABLE_DEACTIVATION);
}

namespace {
bool Immediate(ForceMode mode) { return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange; }
bool MassFree(ForceMode mode) { return mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange; }
}  // namespace

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (kinematic_) return;
  btRigidBody& b = *state_->body;
  // Bullet divides by mass, so mass-free modes multiply by it first: 3 m/s^2 on 1000 kg becomes
  // 3000 N.
  const btVector3 f = ToBt(MassFree(mode) ? force * mass_ : force);
  if (Immediate(mode))
    b.applyCentralImpulse(f);
  else
    b.applyCentralForce(f);
  b.activate();
}

void Rigidbody::AddRelativeForce(const Vec3& localForce, ForceMode mode) {
  AddForce(transform().rotation() * localForce, mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPosition, ForceMode mode) {
  if (kinematic_) return;
  btRigidBody& b = *state_->body;
  const btVector3 f = ToBt(MassFree(mode) ? force * mass_ : force);
  // Bullet wants the point as an offset from the centre of mass, in world axes.
  const btVector3 arm = ToBt(worldPosition) - ToBt(worldCenterOfMass());
  if (Immediate(mode))
    b.applyImpulse(f, arm);
  else
    b.applyForce(f, arm);
  b.activate();
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (kinematic_) return;
  btRigidBody& b = *state_->body;
  btVector3 t = ToBt(torque);
  if (MassFree(mode)) {
    const btMatrix3x3& inverse = b.getInvInertiaTensorWorld();
    // Bullet multiplies torque by the inverse inertia, so mass-free modes apply the inertia first:
    // 2 rad/s^2 about an axis with inertia 4 becomes a torque of 8. A zero determinant cannot be
    // inverted, and the torque then passes unchanged.
    if (inverse.determinant() != 0) t = inverse.inverse() * t;
  }
  if (Immediate(mode))
    b.applyTorqueImpulse(t);
  else
    b.applyTorque(t);
  b.activate();
}

void Rigidbody::AddRelativeTorque(const Vec3& localTorque, ForceMode mode) {
  AddTorque(transform().rotation() * localTorque, mode);
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
  // Linear velocity plus spin cross offset: moving at (0,0,5) and spinning at (0,2,0), a point 1 m
  // along x has (0,0,3).
  return ToVec3(state_->body->getVelocityInLocalPoint(ToBt(worldPoint) - ToBt(worldCenterOfMass())));
}

}  // namespace kb
