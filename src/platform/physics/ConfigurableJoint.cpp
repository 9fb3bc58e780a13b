/*
 * Keeps the joint registered with the physics world while it is enabled; Rebuild removes and adds
 * it again so that changed fields take effect.
 */
#include "platform/physics/ConfigurableJoint.h"

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/WorldImpl.h"

namespace kb {

ConfigurableJoint::ConfigurableJoint() : state_(std::make_unique<bullet::JointState>()) {}
ConfigurableJoint::~ConfigurableJoint() = default;

void ConfigurableJoint::OnEnable() { scene().Service<PhysicsWorld>().impl().Add(*this); }

void ConfigurableJoint::OnDisable() {
  if (auto* world = scene().FindService<PhysicsWorld>()) world->impl().Remove(*this);
}

void ConfigurableJoint::Rebuild() {
  // A joint that is not registered has nothing to replace; enabling it reads the current fields.
  if (!state_->registered) return;
  bullet::WorldImpl& world = scene().Service<PhysicsWorld>().impl();
  world.Remove(*this);
  world.Add(*this);
}

}  // namespace kb
