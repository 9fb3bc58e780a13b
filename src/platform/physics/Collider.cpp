/*
 * Keeps a collider registered with the scene's physics world while it is enabled, and reports
 * changes to it. The setters store their value and go through ShapeChanged, which marks the shape
 * dirty and invalidates the world only if the collider is registered.
 */
#include "platform/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/WorldImpl.h"

namespace kb {

Collider::Collider() : state_(std::make_unique<bullet::ColliderState>()) {}
Collider::~Collider() = default;

void Collider::OnEnable() { scene().Service<PhysicsWorld>().impl().Add(*this); }

void Collider::OnDisable() {
  // Unlike OnEnable, this accepts that the scene has no physics world and then does nothing.
  if (auto* world = scene().FindService<PhysicsWorld>()) world->impl().Remove(*this);
}

void Collider::ShapeChanged() {
  state_->shapeDirty = true;
  if (state_->registered) scene().Service<PhysicsWorld>().impl().Invalidate();
}

void Collider::SetTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
  center_ = center;
  ShapeChanged();
}

void Collider::SetSharedMaterial(Ref<PhysicMaterial> material) {
  material_ = std::move(material);
  ShapeChanged();
}

// Walks up from the collider's own object and takes the nearest active, enabled body; a disabled
// one is passed over in favour of one higher up.
Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Rigidbody* body = t->gameObject().GetComponent<Rigidbody>(); body && body->isActiveAndEnabled()) return body;
  return nullptr;
}

}  // namespace kb
