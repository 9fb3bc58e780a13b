// Scene queries: rays through our own ray test, sphere sweeps and overlaps through Bullet's.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/Convert.h"
#include "platform/physics/bullet/HeightGrid.h"
#include "platform/physics/bullet/RayCast.h"
#include "platform/physics/bullet/WorldImpl.h"

namespace kb::bullet {
namespace {

// Bullet needs a finite end point, so an infinite maxDistance is cut to this before the end is
// computed. Hit distances are fractions of the cut length.
constexpr float kFarthest = 1e5f;  // m: an "infinite" query stops here

// Decides for sweeps and overlaps whether an object takes part at all. An object without contact
// response counts as a trigger, and one without a broadphase proxy or a tag is refused, so the
// hits of these queries need no further tag check.
bool Accepts(const btCollisionObject& object, int layerMask, QueryTriggers triggers) {
  if (triggers == QueryTriggers::Ignore && (object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
    return false;
  const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  return proxy && (proxy->m_collisionFilterGroup & layerMask) != 0 && TagOf(&object) != nullptr;
}

int CompoundChild(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
  // Bullet reports the child of a compound in the triangle index of the shape info.
  if (!info || !object->getCollisionShape()->isCompound()) return -1;
  // The index means a child only for a compound; for other shapes, such as the terrain, it would
  // be a triangle number, which is why those return -1 above.
  return info->m_triangleIndex;
}

// One sweep contact in world space. The part is a compound's child index or -1, the fraction runs
// from 0 to 1 along the sweep, and the normal is brought to unit length when the hit is handed
// out.
struct SweepHit {
  const btCollisionObject* object;
  int part;
  btVector3 point, normal;
  btScalar fraction;
};

// Nearest hit per object of a sphere sweep.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  int layerMask;
  QueryTriggers triggers;
  bool all;
  // This refers to the shared scratch list. The constructor empties it but keeps its capacity.
  std::vector<SweepHit>& hits;

  SweepCallback(int mask, QueryTriggers t, bool everyHit, std::vector<SweepHit>& into)
      : layerMask(mask), triggers(t), all(everyHit), hits(into) {
    hits.clear();
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Accepts(*static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask, triggers);
  }
  // Has two modes. With `all` set, the list holds one entry per object, its nearest; otherwise it
  // holds at most one entry, the nearest of the whole sweep.
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btCollisionObject* object = r.m_hitCollisionObject;
    const btVector3 normal =
        normalInWorldSpace ? r.m_hitNormalLocal : object->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    SweepHit hit{object, CompoundChild(object, r.m_localShapeInfo), r.m_hitPointLocal, normal, r.m_hitFraction};
    auto same = std::find_if(hits.begin(), hits.end(), [&](const SweepHit& h) { return h.object == object; });
    if (!all) {
      if (hits.empty() || hit.fraction < hits.front().fraction) hits.assign(1, hit);
      // Lowering the closest fraction lets Bullet drop whatever lies farther. After a hit at 0.6,
      // one at 0.4 replaces it and the sweep is cut to 0.4.
      m_closestHitFraction = hits.front().fraction;
      return m_closestHitFraction;
    }
    if (same == hits.end())
      hits.push_back(hit);
    else if (hit.fraction < same->fraction)
      *same = hit;
    // The closest fraction is left as it was, because lowering it would hide the objects behind
    // the first one.
    return m_closestHitFraction;
  }
};

// Gathers the distinct colliders touching the probe, writing straight into the caller's list.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe;
  int layerMask;
  QueryTriggers triggers;
  std::vector<Collider*>& found;

  OverlapCallback(const btCollisionObject* p, int mask, QueryTriggers t, std::vector<Collider*>& into)
      : probe(p), layerMask(mask), triggers(t), found(into) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != probe && Accepts(*object, layerMask, triggers);
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                           const btCollisionObjectWrapper* b, int, int indexB) override {
    // A positive distance is a gap between the surfaces; exactly touching, at 0, still counts as
    // an overlap.
    if (point.getDistance() > 0) return 0;
    // The probe can come as either side of the pair, so the other object and its child index have
    // to be picked from the same side.
    const bool aIsProbe = a->getCollisionObject() == probe;
    const btCollisionObject* other = aIsProbe ? b->getCollisionObject() : a->getCollisionObject();
    const ObjectTag* tag = TagOf(other);
    Collider* collider = tag ? tag->Part(aIsProbe ? indexB : indexA) : nullptr;
    // A pair can report several contact points, so a collider is added only once. Two children of
    // one compound are separate colliders and both get in.
    if (collider && std::find(found.begin(), found.end(), collider) == found.end()) found.push_back(collider);
    return 0;
  }
};

// Working lists of the queries, kept between calls so a query each frame allocates nothing.
std::vector<SweepHit>& SweepScratch() {
  // There is one list for all sweeps, so a query has to copy its results out before another sweep
  // starts. The same holds for the ray list below.
  static std::vector<SweepHit> hits;
  return hits;
}
std::vector<RayHit>& RayScratch() {
  static std::vector<RayHit> hits;
  return hits;
}

}  // namespace

// Turns a Bullet hit into the engine's. The part picks the collider from the object's tag; without
// a tag both collider and rigidbody stay null.
RaycastHit WorldImpl::ToHit(const btCollisionObject* object, int part, const btVector3& point,
                            const btVector3& normal, float distance) const {
  RaycastHit hit;
  const ObjectTag* tag = TagOf(object);
  hit.point = ToVec3(point);
  hit.normal = ToVec3(normal);
  hit.distance = distance;
  hit.collider = tag ? tag->Part(part) : nullptr;
  hit.rigidbody = tag ? tag->body : nullptr;
  return hit;
}

// Sets the layers, the trigger rule and the one body to look through; the slope limit keeps the
// filter's defaults.
RayFilter WorldImpl::QueryFilter(int layerMask, QueryTriggers triggers, const Rigidbody* passThrough) {
  RayFilter filter;
  filter.mask = layerMask;
  filter.hitTriggers = triggers == QueryTriggers::Collide;
  if (passThrough) filter.ignore = passThrough->state_->body.get();
  return filter;
}

// Answers many rays from one origin with a single broadphase query: the first loop grows a box
// around all the rays, Gather collects the objects in it, and the second loop tests each ray
// against those alone.
void WorldImpl::RaycastFan(const Vec3& origin, std::span<FanRay> rays, int layerMask, QueryTriggers triggers,
                           const Rigidbody* passThrough) {
  Sync();
  const RayFilter filter = QueryFilter(layerMask, triggers, passThrough);
  const btVector3 from = ToBt(origin);
  btVector3 low = from, high = from;
  for (FanRay& ray : rays) {
    ray.found = false;
    const float length = std::min(ray.maxDistance, kFarthest);
    // The same test stands in both loops, so a ray left out of the box is never asked about
    // either. Written as a negation, it also turns away a length that is not a number.
    if (glm::length(ray.direction) < 1e-6f || !(length > 0)) continue;
    const btVector3 to = ToBt(origin + glm::normalize(ray.direction) * length);
    low.setMin(to);
    high.setMax(to);
  }
  fan_.Gather(world_, low, high, filter);
  for (FanRay& ray : rays) {
    const float length = std::min(ray.maxDistance, kFarthest);
    if (glm::length(ray.direction) < 1e-6f || !(length > 0)) continue;
    RayHit found;
    // Closest matches repeated rays by the order of the calls, so keeping the rays in the same
    // order from one fan to the next is what lets old answers be reused.
    if (!fan_.Closest(from, ToBt(origin + glm::normalize(ray.direction) * length), filter, found) || !TagOf(found.object))
      continue;
    ray.found = true;
    ray.hit = ToHit(found.object, found.part, found.point, found.normal, found.fraction * length);
  }
}

// Fills `hit` only when it returns true. The direction may have any length: it is normalised, so a
// hit at fraction 0.2 of a 50 m ray is 10 m away.
bool WorldImpl::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                        int layerMask, QueryTriggers triggers, const Rigidbody* passThrough) {
  const float length = std::min(maxDistance, kFarthest);
  if (glm::length(direction) < 1e-6f || !(length > 0)) return false;
  Sync();
  const Vec3 dir = glm::normalize(direction);
  const RayFilter filter = QueryFilter(layerMask, triggers, passThrough);
  RayHit found;
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
  // Objects the scene does not own (none, normally) are skipped by the tag check below.
  if (!RaycastClosest(world_, from, to, filter, found) || !TagOf(found.object)) return false;
  hit = ToHit(found.object, found.part, found.point, found.normal, found.fraction * length);
  return true;
}

void WorldImpl::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                           QueryTriggers triggers, std::vector<RaycastHit>& out) {
  out.clear();
  const float length = std::min(maxDistance, kFarthest);
  if (glm::length(direction) < 1e-6f || !(length > 0)) return;
  Sync();
  const Vec3 dir = glm::normalize(direction);
  RayFilter filter;
  filter.mask = layerMask;
  filter.hitTriggers = triggers == QueryTriggers::Collide;
  // The free function called next shares its name with this method, hence its full qualification;
  // it returns the hits sorted nearest first.
  std::vector<RayHit>& hits = RayScratch();
  ::kb::bullet::RaycastAll(world_, ToBt(origin), ToBt(origin + dir * length), filter, hits);
  for (const RayHit& h : hits)
    if (TagOf(h.object)) out.push_back(ToHit(h.object, h.part, h.point, h.normal, h.fraction * length));
}

// Reports each object once, at its nearest contact, nearest object first. The distance is how far
// the sphere's centre has travelled, not how far the contact point lies from the origin.
void WorldImpl::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                              int layerMask, QueryTriggers triggers, std::vector<RaycastHit>& out) {
  out.clear();
  const float length = std::min(maxDistance, kFarthest);
  if (glm::length(direction) < 1e-6f || !(length > 0) || !(radius > 0)) return;
  Sync();
  const Vec3 dir = glm::normalize(direction);
  btSphereShape sphere(radius);
  SweepCallback callback(layerMask, triggers, true, SweepScratch());
  world_.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)),
                         btTransform(btQuaternion::getIdentity(), ToBt(origin + dir * length)), callback);
  // Bullet reports hits in the order it visits objects, which says nothing about distance.
  std::sort(callback.hits.begin(), callback.hits.end(),
            [](const SweepHit& a, const SweepHit& b) { return a.fraction < b.fraction; });
  for (const SweepHit& h : callback.hits)
    out.push_back(ToHit(h.object, h.part, h.point, h.normal.normalized(), float(h.fraction) * length));
}

bool WorldImpl::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                           float maxDistance, int layerMask, QueryTriggers triggers) {
  const float length = std::min(maxDistance, kFarthest);
  if (glm::length(direction) < 1e-6f || !(length > 0) || !(radius > 0)) return false;
  Sync();
  const Vec3 dir = glm::normalize(direction);
  btSphereShape sphere(radius);
  // With `all` false the callback keeps a single hit, so the front of the list is the nearest and
  // no sort is needed.
  SweepCallback callback(layerMask, triggers, false, SweepScratch());
  world_.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)),
                         btTransform(btQuaternion::getIdentity(), ToBt(origin + dir * length)), callback);
  if (callback.hits.empty()) return false;
  const SweepHit& h = callback.hits.front();
  hit = ToHit(h.object, h.part, h.point, h.normal.normalized(), float(h.fraction) * length);
  return true;
}

void WorldImpl::OverlapSphere(const Vec3& center, float radius, int layerMask, QueryTriggers triggers,
                              std::vector<Collider*>& out) {
  out.clear();
  if (!(radius > 0)) return;
  Sync();
  btSphereShape sphere(radius);
  // The probe is a temporary that is never added to the world; contactTest only borrows it and the
  // sphere for the call.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapCallback callback(&probe, layerMask, triggers, out);
  world_.contactTest(&probe, callback);
}

// Compares bounds, not exact shapes, except for the terrain, whose heights are consulted. No layer
// or trigger rule applies here; that is left to `accept`.
bool WorldImpl::AnyColliderInBox(const Vec3& min, const Vec3& max,
                                 const std::function<bool(const Collider&)>& accept) {
  Sync();
  struct Probe : btBroadphaseAabbCallback {
    const std::function<bool(const Collider&)>& accept;
    // These are copies because the constructor is handed temporaries; `accept` can be a reference
    // since it outlives the probe.
    const btVector3 low, high;
    bool found = false;
    Probe(const std::function<bool(const Collider&)>& a, const btVector3& l, const btVector3& h)
        : accept(a), low(l), high(h) {}
    bool process(const btBroadphaseProxy* proxy) override {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      const ObjectTag* tag = TagOf(object);
      if (tag == nullptr || !GroundReaches(*object)) return true;
      if (tag->collider != nullptr) {
        found = accept(*tag->collider);
      } else {
        for (const Collider* part : tag->parts)
          if ((found = part != nullptr && accept(*part))) break;
      }
      return !found;  // keep looking until one is accepted
    }
    // The terrain's bounds hold the whole map: it counts only where its ground comes near
    // the box, by more than any query's reach past a triangle (its margin, and a tenth of a
    // metre besides).
    bool GroundReaches(const btCollisionObject& object) const {
      const HeightGrid* grid = AsHeightGrid(*object.getCollisionShape());
      if (!grid) return true;
      btVector3 boxMin, boxMax;
      const btTransform toGrid = object.getWorldTransform().inverse();
      // The box turned into the grid's frame is enclosed in a new axis-aligned one, which can be
      // larger but not smaller. The margin passed here is 0 because the slack below already
      // includes it.
      btTransformAabb(low, high, 0, toGrid, boxMin, boxMax);
      // A grid margin of 0.04, for example, gives a slack of 0.14 m.
      return grid->Reaches(boxMin, boxMax, grid->getMargin() + btScalar(0.1));
    }
  } probe(accept, ToBt(min), ToBt(max));
  world_.getBroadphase()->aabbTest(ToBt(min), ToBt(max), probe);
  return probe.found;
}

}  // namespace kb::bullet
