/*
 * Puts a Bullet-free interface in front of bullet::WorldImpl, which does the stepping and the
 * searching. Queries pass straight through, and gravity is converted between the two vector types
 * on the way. The forms that return a list call the forms that fill one, so both give the same
 * answer by one path.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/bullet/Convert.h"
#include "platform/physics/bullet/WorldImpl.h"

namespace kb {

// A hit that met nothing has a null collider, and so yields a null object.
GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

PhysicsWorld::PhysicsWorld(Scene&) : impl_(std::make_unique<bullet::WorldImpl>()) {}
// Defaulted here because unique_ptr needs the complete WorldImpl to delete it, and the header only
// declares that class.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float seconds) { impl_->Step(seconds); }

// Read back from Bullet on each call; no second copy is kept that could drift from it.
Vec3 PhysicsWorld::gravity() const { return bullet::ToVec3(impl_->world().getGravity()); }
void PhysicsWorld::SetGravity(const Vec3& g) { impl_->world().setGravity(bullet::ToBt(g)); }
void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) { impl_->SetLayerCollision(a, b, collide); }
bool PhysicsWorld::LayersCollide(int a, int b) const { return impl_->LayersCollide(a, b); }

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           int layerMask, QueryTriggers triggers, const Rigidbody* passThrough) {
  return impl_->Raycast(origin, direction, hit, maxDistance, layerMask, triggers, passThrough);
}

void PhysicsWorld::RaycastFan(const Vec3& origin, std::span<FanRay> rays, int layerMask, QueryTriggers triggers,
                              const Rigidbody* passThrough) {
  impl_->RaycastFan(origin, rays, layerMask, triggers, passThrough);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 int layerMask, QueryTriggers triggers) {
  std::vector<RaycastHit> out;
  // Passing `out` as the third argument selects the overload that fills a list.
  RaycastAll(origin, direction, out, maxDistance, layerMask, triggers);
  return out;
}

void PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& out,
                              float maxDistance, int layerMask, QueryTriggers triggers) {
  impl_->RaycastAll(origin, direction, maxDistance, layerMask, triggers, out);
}

bool PhysicsWorld::Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, int layerMask,
                            QueryTriggers triggers) {
  // The direction is not normalised; the reach is given separately as the segment's length. From
  // (0,0,0) to (3,0,4) the direction is (3,0,4) and the distance 5. When start equals end, both
  // are zero.
  return impl_->Raycast(start, end - start, hit, glm::length(end - start), layerMask, triggers);
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                              float maxDistance, int layerMask, QueryTriggers triggers) {
  return impl_->SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                                    float maxDistance, int layerMask, QueryTriggers triggers) {
  std::vector<RaycastHit> out;
  SphereCastAll(origin, radius, direction, out, maxDistance, layerMask, triggers);
  return out;
}

void PhysicsWorld::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                 std::vector<RaycastHit>& out, float maxDistance, int layerMask,
                                 QueryTriggers triggers) {
  // WorldImpl takes the list last, while the public overload has it before the distance; keep the
  // two orders apart when editing.
  impl_->SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers, out);
}

// The result holds plain pointers, which keep no collider alive, so do not hold on to them past a
// collider's destruction.
std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, int layerMask,
                                                   QueryTriggers triggers) {
  std::vector<Collider*> out;
  OverlapSphere(center, radius, out, layerMask, triggers);
  return out;
}

void PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out, int layerMask,
                                 QueryTriggers triggers) {
  impl_->OverlapSphere(center, radius, layerMask, triggers, out);
}

bool PhysicsWorld::AnyColliderInBox(const Vec3& min, const Vec3& max,
                                    const std::function<bool(const Collider&)>& accept) {
  return impl_->AnyColliderInBox(min, max, accept);
}

}  // namespace kb
