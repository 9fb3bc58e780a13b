#pragma once
// The Bullet world behind a scene's PhysicsWorld: which components are registered, the
// Bullet objects made for them, keeping both sides' poses in step, and the queries.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/bullet/ContactTracker.h"
#include "platform/physics/bullet/DynamicsWorld.h"
#include "platform/physics/bullet/RayCast.h"
#include "platform/physics/bullet/States.h"

namespace kb {
class WheelCollider;
class ConfigurableJoint;
}  // namespace kb

namespace kb::bullet {

class WorldImpl {
 public:
  WorldImpl();
  ~WorldImpl();
  WorldImpl(const WorldImpl&) = delete;
  WorldImpl& operator=(const WorldImpl&) = delete;

  DynamicsWorld& world() { return world_; }

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Add(WheelCollider& wheel);
  void Remove(WheelCollider& wheel);
  void Add(ConfigurableJoint& joint);
  void Remove(ConfigurableJoint& joint);
  // Something about the objects changed (a size, a trigger flag, a body's mass or kind).
  void Invalidate() { dirty_ = true; }

  // Makes Bullet match the scene: builds what changed, moves kinematic and static objects
  // to their transforms. Steps and queries call it first; its cost follows what moved, not
  // how many colliders the map holds.
  void Sync();
  void Step(float seconds);

  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;

  bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, int layerMask,
               QueryTriggers triggers, const Rigidbody* passThrough = nullptr);
  void RaycastFan(const Vec3& origin, std::span<FanRay> rays, int layerMask, QueryTriggers triggers,
                  const Rigidbody* passThrough);
  // The *All queries and the overlap fill `out` (emptied first), reusing its memory.
  void RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask, QueryTriggers triggers,
                  std::vector<RaycastHit>& out);
  bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                  int layerMask, QueryTriggers triggers);
  void SphereCastAll(const Vec3& origin, float radius, const Vec3& direction, float maxDistance, int layerMask,
                     QueryTriggers triggers, std::vector<RaycastHit>& out);
  void OverlapSphere(const Vec3& center, float radius, int layerMask, QueryTriggers triggers,
                     std::vector<Collider*>& out);
  bool AnyColliderInBox(const Vec3& min, const Vec3& max, const std::function<bool(const Collider&)>& accept);

  // Body frame (centre of mass) of a body's object pose, and back.
  static btTransform BodyPose(const Rigidbody& body);
  static void WritePose(Rigidbody& body);
  static bool IsFinite(const btRigidBody& body);
  static void ResetNonFinite(Rigidbody& body);

 private:
  struct OverlapFilter : btOverlapFilterCallback {
    const WorldImpl* owner = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  };

  void Rebuild();
  void BuildShape(Collider& collider, bool moving);
  void PlaceOwnObject(Collider& collider);
  void RebuildBody(Rigidbody& body, std::vector<Collider*> parts);
  void AttachWheels();
  void PlaceWheelMounts();
  void BuildJoints();
  void DropJointsOf(Rigidbody& body);
  void RemoveObject(btCollisionObject& object);
  Rigidbody* BodyAbove(const Collider& collider) const;
  int WheelMask(const Rigidbody& body) const;
  static RayFilter QueryFilter(int layerMask, QueryTriggers triggers, const Rigidbody* passThrough);
  RaycastHit ToHit(const btCollisionObject* object, int part, const btVector3& point, const btVector3& normal,
                   float distance) const;

  DynamicsWorld world_;
  OverlapFilter filter_;
  ContactTracker contacts_;
  RayBatch fan_;  // the objects near the fan being cast
  std::vector<Collider*> colliders_;
  std::vector<Collider*> moved_;  // colliders whose transforms moved since the last Sync
  std::uint64_t nextSerial_ = 0;
  std::vector<Rigidbody*> bodies_;
  std::vector<WheelCollider*> wheels_;
  std::vector<ConfigurableJoint*> joints_;
  std::array<std::uint32_t, Layers::kCount> collides_;  // bit b of entry a: layers a and b collide
  bool dirty_ = true;
};

}  // namespace kb::bullet
