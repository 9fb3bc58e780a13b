#pragma once
// The physics of one scene: a Bullet world stepped once per fixed step, with our wheels
// solved inside the step. After the step it writes dynamic bodies' poses to their
// transforms and calls the trigger and collision callbacks.
//
// Trigger pairs are collected on every internal step, compared with the previous step's
// set and dispatched after the step: OnTriggerEnter once when a pair begins, OnTriggerStay
// every step while it lasts, OnTriggerExit when it ends (also when a side is deactivated or
// destroyed). Every call first checks that both sides are still there, since a callback may
// hide or destroy things. OnCollisionEnter comes once per new touching pair.
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/SceneService.h"
#include "platform/physics/PhysicsTypes.h"

namespace kb {

class Scene;
namespace bullet {
class WorldImpl;
}

class PhysicsWorld final : public SceneService {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  void FixedStep(float seconds) override;

  Vec3 gravity() const;
  void SetGravity(const Vec3& metresPerSecondSquared);
  // The collision matrix: whether objects on layers a and b collide (all pairs do at first).
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;

  // `passThrough`: a body whose colliders the ray does not see (the vehicle casting it).
  bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
               int layerMask = Layers::kAll, QueryTriggers triggers = QueryTriggers::Collide,
               const Rigidbody* passThrough = nullptr);
  // Rays from one origin cast together (an AI driver's fan of obstacle rays): the broadphase
  // is walked once for all of them, and each ray's answer is Raycast's.
  void RaycastFan(const Vec3& origin, std::span<FanRay> rays, int layerMask = Layers::kAll,
                  QueryTriggers triggers = QueryTriggers::Collide, const Rigidbody* passThrough = nullptr);
  // Every collider on the ray (its nearest hit), nearest first.
  std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                     int layerMask = Layers::kAll, QueryTriggers triggers = QueryTriggers::Collide);
  bool Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, int layerMask = Layers::kAll,
                QueryTriggers triggers = QueryTriggers::Collide);
  // A sphere swept along the ray; the hit's point and normal are on the surface it meets.
  bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                  float maxDistance = kInfinity, int layerMask = Layers::kAll,
                  QueryTriggers triggers = QueryTriggers::Collide);
  std::vector<RaycastHit> SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                        float maxDistance = kInfinity, int layerMask = Layers::kAll,
                                        QueryTriggers triggers = QueryTriggers::Collide);
  std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, int layerMask = Layers::kAll,
                                       QueryTriggers triggers = QueryTriggers::Collide);
  // The same three queries into a list the caller keeps (emptied first), for queries made
  // every frame: its memory is reused.
  void RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& out,
                  float maxDistance = kInfinity, int layerMask = Layers::kAll,
                  QueryTriggers triggers = QueryTriggers::Collide);
  void SphereCastAll(const Vec3& origin, float radius, const Vec3& direction, std::vector<RaycastHit>& out,
                     float maxDistance = kInfinity, int layerMask = Layers::kAll,
                     QueryTriggers triggers = QueryTriggers::Collide);
  void OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out, int layerMask = Layers::kAll,
                     QueryTriggers triggers = QueryTriggers::Collide);

  // The broad-phase test that comes before a costly query: whether a collider whose bounds
  // touch the world box [min, max] passes `accept` (triggers included; each collider of a
  // compound body is offered). A terrain counts only where its ground comes near the box.
  // Nothing is allocated here; `accept` should capture little.
  bool AnyColliderInBox(const Vec3& min, const Vec3& max, const std::function<bool(const Collider&)>& accept);

  bullet::WorldImpl& impl() { return *impl_; }

 private:
  std::unique_ptr<bullet::WorldImpl> impl_;
};

}  // namespace kb
