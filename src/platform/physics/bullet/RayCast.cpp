/*
 * Casts rays against the world by letting Bullet's broadphase pick the candidate objects and then
 * testing each one here. Boxes, spheres, capsules, planes and compounds made of them are solved by
 * formula, the terrain goes through its own height grid, and other shapes fall back to Bullet's
 * test. Every test measures along the ray as a fraction from 0 to 1, so results compare directly
 * between objects and frames. A single ray keeps the nearest hit or collects one hit per object. A
 * batch gathers its candidates once, then answers its rays in turn, reusing the previous round's
 * answers where nothing has changed.
 */
#include "platform/physics/bullet/RayCast.h"

#include "platform/physics/bullet/HeightGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace kb::bullet {
namespace {

// Below this a direction component, or a squared length, counts as zero, so that nothing is
// divided by it.
constexpr btScalar kParallel = btScalar(1e-9);

// A ray in a shape's local frame: points o + t*d for t in [0, tMax].
struct LocalRay {
  btVector3 o;
  btVector3 d;
  // The direction is the whole ray, not a unit vector, so this is a fraction: 1 is the ray's end.
  btScalar tMax;
};

struct LocalHit {
  btScalar t;
  btVector3 normal;
};

// Clips the ray against the three pairs of faces of a box centred on the origin with half extents
// h. The last pair entered gives the face hit. For a half extent of 1, a start at x = -5 and a
// delta of 10, x is entered at 0.4 and left at 0.6, so t is 0.4 and the normal points to -x.
bool HitBox(const LocalRay& r, const btVector3& h, LocalHit& out) {
  btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
  int axis = -1;
  btScalar side = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(r.d[i]) < kParallel) {
      // A ray parallel to these faces is either between them all along or misses the box.
      if (std::fabs(r.o[i]) > h[i]) return false;
      continue;
    }
    const btScalar inv = 1 / r.d[i];
    btScalar t1 = (-h[i] - r.o[i]) * inv;
    btScalar t2 = (h[i] - r.o[i]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      axis = i;
      side = r.d[i] > 0 ? -1 : 1;
    }
    leave = std::min(leave, t2);
    if (enter > leave) return false;
  }
  // A negative entry means the ray starts inside the box or past it, and both count as a miss. The
  // axis stays -1 when the ray has no length.
  if (axis < 0 || enter < 0 || enter > r.tMax) return false;
  out.t = enter;
  out.normal.setZero();
  out.normal[axis] = side;
  return true;
}

// Solves a*t^2 + 2*b*t + c = 0 for the nearer root. With radius 1, a start 5 away and a delta of
// 10 towards the centre, a = 100, b = -50, c = 24 and the root of disc is 10, so t = (50 - 10) /
// 100 = 0.4.
bool HitSphere(const LocalRay& r, const btVector3& centre, btScalar radius, LocalHit& out) {
  const btVector3 o = r.o - centre;
  const btScalar a = r.d.length2();
  const btScalar b = o.dot(r.d);
  const btScalar c = o.length2() - radius * radius;
  // A negative c means the ray starts inside the sphere, which is no hit.
  if (c < 0 || a < kParallel) return false;
  const btScalar disc = b * b - a * c;
  if (disc < 0) return false;
  const btScalar t = (-b - std::sqrt(disc)) / a;
  if (t < 0 || t > r.tMax) return false;
  out.t = t;
  out.normal = (o + r.d * t) / radius;
  return true;
}

// Tests the cylinder wall first, then the two end spheres, and keeps the nearest. halfHeight
// reaches from the middle to the centre of an end sphere, not to the tip.
bool HitCapsule(const LocalRay& r, int axis, btScalar halfHeight, btScalar radius, LocalHit& out) {
  // Inside the capsule: no hit.
  btVector3 nearest(0, 0, 0);
  nearest[axis] = btClamped(r.o[axis], -halfHeight, halfHeight);
  if ((r.o - nearest).length2() < radius * radius) return false;

  bool found = false;
  LocalHit best{r.tMax, btVector3(0, 0, 0)};
  // The two axes across the capsule: for an up axis of 1 they are 2 and 0. The wall is a circle in
  // that plane.
  const int u = (axis + 1) % 3, v = (axis + 2) % 3;
  const btScalar a = r.d[u] * r.d[u] + r.d[v] * r.d[v];
  // A ray running along the axis cannot cross the wall, so just the ends are left to test.
  if (a > kParallel) {
    const btScalar b = r.o[u] * r.d[u] + r.o[v] * r.d[v];
    const btScalar c = r.o[u] * r.o[u] + r.o[v] * r.o[v] - radius * radius;
    const btScalar disc = b * b - a * c;
    if (disc >= 0) {
      const btScalar t = (-b - std::sqrt(disc)) / a;
      const btScalar along = r.o[axis] + r.d[axis] * t;
      // The formula describes an endless cylinder; a crossing beyond the half height belongs to an
      // end sphere or to nothing.
      if (t >= 0 && t <= best.t && std::fabs(along) <= halfHeight) {
        best.t = t;
        best.normal = r.o + r.d * t;
        best.normal[axis] = 0;
        best.normal /= radius;
        found = true;
      }
    }
  }
  for (btScalar end : {-halfHeight, halfHeight}) {
    btVector3 centre(0, 0, 0);
    centre[axis] = end;
    LocalHit cap;
    // Cutting the ray at the best hit so far makes the sphere test refuse anything farther.
    LocalRay capped{r.o, r.d, best.t};
    if (HitSphere(capped, centre, radius, cap)) {
      const btScalar along = r.o[axis] + r.d[axis] * cap.t;
      // Only the outer half of an end sphere is surface; its inner half lies within the cylinder.
      if ((end > 0 ? along >= end : along <= end) && cap.t <= best.t) {
        best = cap;
        found = true;
      }
    }
  }
  if (found) out = best;
  return found;
}

// The plane is one-sided: a ray starting behind it, or running along or away from it, misses.
// Starting 2 above with a delta of -4 along the normal gives t = 0.5.
bool HitPlane(const LocalRay& r, const btVector3& n, btScalar constant, LocalHit& out) {
  const btScalar height = n.dot(r.o) - constant;
  const btScalar rate = n.dot(r.d);
  if (height < 0 || rate >= -kParallel) return false;
  const btScalar t = -height / rate;
  if (t > r.tMax) return false;
  out.t = t;
  out.normal = n;
  return true;
}

// Analytic intersection for the primitive shapes; false in `handled` for anything else.
bool HitShape(const btCollisionShape& shape, const btTransform& xf, const btVector3& from,
              const btVector3& delta, btScalar tMax, bool& handled, btScalar& t, btVector3& normal, int& part) {
  handled = true;
  const btTransform inv = xf.inverse();
  // The transform has no scale, so t means the same in the local frame as in the world. The delta
  // is a direction and is rotated but not moved.
  const LocalRay ray{inv * from, inv.getBasis() * delta, tMax};
  LocalHit hit{};
  bool found = false;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      found = HitBox(ray, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), hit);
      break;
    case SPHERE_SHAPE_PROXYTYPE:
      found = HitSphere(ray, btVector3(0, 0, 0), static_cast<const btSphereShape&>(shape).getRadius(), hit);
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      found = HitCapsule(ray, capsule.getUpAxis(), capsule.getHalfHeight(), capsule.getRadius(), hit);
      break;
    }
    case STATIC_PLANE_PROXYTYPE: {
      const auto& plane = static_cast<const btStaticPlaneShape&>(shape);
      found = HitPlane(ray, plane.getPlaneNormal(), plane.getPlaneConstant(), hit);
      break;
    }
    case COMPOUND_SHAPE_PROXYTYPE: {
      const auto& compound = static_cast<const btCompoundShape&>(shape);
      for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        bool childHandled = false;
        btScalar childT = 0;
        btVector3 childNormal;
        int grandchild = -1;
        // Once a child is hit, its fraction becomes the limit for the rest, so whatever a later
        // child reports is at least as near.
        const bool childFound =
            HitShape(*compound.getChildShape(i), xf * compound.getChildTransform(i), from, delta,
                     found ? t : tMax, childHandled, childT, childNormal, grandchild);
        // One child without a formula sends the whole compound to Bullet, since its nearest hit
        // could not be told from the other children alone.
        if (!childHandled) {
          handled = false;
          return false;
        }
        if (childFound) {
          found = true;
          t = childT;
          normal = childNormal;
          // The index is that of this compound's direct child; a nested compound's own index is
          // dropped.
          part = i;
        }
      }
      // Returns at once because the children have already given world normals in t and normal; the
      // code after the switch would overwrite them from the empty `hit`.
      return found;
    }
    default:
      handled = false;
      return false;
  }
  if (found) {
    t = hit.t;
    normal = xf.getBasis() * hit.normal;
  }
  return found;
}

// Applied before any shape is tested. The ignored object is told by its address, and an object
// without contact response counts as a trigger.
bool Accepts(const RayFilter& filter, const btCollisionObject& object) {
  if (&object == filter.ignore) return false;
  if (!filter.hitTriggers && (object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
    return false;
  const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  return proxy == nullptr || (proxy->m_collisionFilterGroup & filter.mask) != 0;
}

// Bullet's per-object ray test for the shapes handled above neither, keeping the object's
// nearest hit that passes the slope filter.
struct SingleObjectCallback : btCollisionWorld::RayResultCallback {
  const RayFilter& filter;
  btScalar bestFraction;
  btVector3 bestNormal{0, 0, 0};
  bool found = false;

  SingleObjectCallback(const RayFilter& f, btScalar limit) : filter(f), bestFraction(limit) {
    // Starting at the limit rather than 1 spares Bullet the hits beyond what is already known.
    m_closestHitFraction = limit;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const btVector3 normal = normalInWorldSpace
                                 ? result.m_hitNormalLocal
                                 : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // A rejected hit leaves the fraction alone, so the search goes on behind it: with a steep face
    // at 0.3 and a flat one at 0.5, the flat one is still found.
    if (normal.dot(filter.up) < filter.minUpDot || result.m_hitFraction >= bestFraction)
      return m_closestHitFraction;
    bestFraction = result.m_hitFraction;
    bestNormal = normal;
    found = true;
    m_closestHitFraction = result.m_hitFraction;
    return result.m_hitFraction;
  }
};

// Hands the grid's triangle hits to `callback` as Bullet's own ray test of a height grid does:
// the ray in the grid's frame, the normals turned back into the world.
struct GridRay : btTriangleRaycastCallback {
  btCollisionWorld::RayResultCallback& results;
  const btCollisionObject& object;
  const btTransform& toWorld;

  GridRay(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& r,
          const btCollisionObject& o, const btTransform& xf)
      : btTriangleRaycastCallback(from, to, r.m_flags), results(r), object(o), toWorld(xf) {}

  // The value returned becomes the limit for the triangles that follow, so a hit refused by the
  // slope filter does not shorten the ray. The normal is already turned to the world, hence the
  // true.
  btScalar reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int partId, int triangleIndex) override {
    btCollisionWorld::LocalShapeInfo shapeInfo;
    shapeInfo.m_shapePart = partId;
    shapeInfo.m_triangleIndex = triangleIndex;
    btCollisionWorld::LocalRayResult result(&object, &shapeInfo, toWorld.getBasis() * hitNormalLocal, hitFraction);
    return results.addSingleResult(result, true);
  }
};

void RaycastGrid(const HeightGrid& grid, const btCollisionObject& object, const btVector3& from, const btVector3& to,
                 btCollisionWorld::RayResultCallback& callback) {
  const btTransform& xf = object.getWorldTransform();
  const btTransform toLocal = xf.inverse();
  const btVector3 fromLocal = toLocal * from, toLocalEnd = toLocal * to;
  GridRay ray(fromLocal, toLocalEnd, callback, object, xf);
  // The triangle callback would otherwise start at the full ray and test ground beyond the limit.
  ray.m_hitFraction = callback.m_closestHitFraction;
  grid.Raycast(ray, fromLocal, toLocalEnd);
}

// Finds one object's nearest hit within `limit` and writes `hit` only on success. The normal must
// lean towards filter.up by at least minUpDot.
bool HitObject(const btCollisionObject& object, const btVector3& from, const btVector3& to,
               const RayFilter& filter, btScalar limit, RayHit& hit) {
  const btVector3 delta = to - from;
  const btCollisionShape& shape = *object.getCollisionShape();
  // The ground under every wheel is asked for first.
  const HeightGrid* grid = AsHeightGrid(shape);
  bool handled = false;
  btScalar t = 0;
  btVector3 normal;
  int part = -1;
  // For the grid the formulas are skipped and `handled` stays false, which leads into the branch
  // below.
  bool found = !grid && HitShape(shape, object.getWorldTransform(), from, delta, limit, handled, t, normal, part);
  if (!handled) {
    SingleObjectCallback callback(filter, limit);
    if (grid) {
      RaycastGrid(*grid, object, from, to, callback);
    } else {
      btTransform fromXf(btMatrix3x3::getIdentity(), from), toXf(btMatrix3x3::getIdentity(), to);
      btCollisionWorld::rayTestSingle(fromXf, toXf, const_cast<btCollisionObject*>(&object),
                                      object.getCollisionShape(), object.getWorldTransform(), callback);
    }
    found = callback.found;
    t = callback.bestFraction;
    normal = callback.bestNormal;
  } else if (found && normal.dot(filter.up) < filter.minUpDot) {
    found = false;
  }
  if (!found) return false;
  hit.object = &object;
  hit.part = part;
  hit.fraction = t;
  hit.point = from + delta * t;
  hit.normal = normal.normalized();
  return true;
}

// Puts `object`'s hit in `closest` where it is nearer than the one `closest` holds.
void KeepNearer(const btCollisionObject& object, const btVector3& from, const btVector3& to, const RayFilter& filter,
                RayHit& closest) {
  RayHit hit;
  // Until something is hit, the limit is 1, the whole ray; afterwards it is the fraction of the
  // hit held.
  if (HitObject(object, from, to, filter, closest.object ? closest.fraction : 1, hit)) closest = hit;
}

// Receives the objects whose bounds the ray may cross. The caller sets exactly one of closest and
// all, which chooses the mode.
struct BroadphaseRay : btBroadphaseRayCallback {
  const btVector3& from;
  const btVector3& to;
  const RayFilter& filter;
  RayHit* closest = nullptr;           // closest mode
  std::vector<RayHit>* all = nullptr;  // every-hit mode

  BroadphaseRay(const btVector3& f, const btVector3& t, const RayFilter& flt) : from(f), to(t), filter(flt) {
    btVector3 dir = to - from;
    const btScalar length = dir.length();
    dir = length > 0 ? dir / length : btVector3(1, 0, 0);
    for (int i = 0; i < 3; ++i) {
      // A zero component gets a very large inverse instead of a division by zero.
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // The direction was made unit length, so this limit is the ray's length and not a fraction.
    m_lambda_max = length;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!Accepts(filter, object)) return true;
    RayHit hit;
    if (closest) {
      KeepNearer(object, from, to, filter, *closest);
    } else if (HitObject(object, from, to, filter, 1, hit)) {
      all->push_back(hit);
    }
    return true;
  }
};

}  // namespace

bool RaycastClosest(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                    const RayFilter& filter, RayHit& hit) {
  // Cleared first because a null object is what marks a miss, here and in KeepNearer.
  hit = RayHit{};
  BroadphaseRay ray(from, to, filter);
  ray.closest = &hit;
  const_cast<btCollisionWorld&>(world).getBroadphase()->rayTest(from, to, ray);
  return hit.object != nullptr;
}

namespace {

// Compares bits, not values: 0 and -0 differ, so a reused answer comes from exactly the same
// input. It needs btScalar to be a 32-bit float.
bool SameBits(const btVector3& a, const btVector3& b) {
  return std::bit_cast<std::uint32_t>(a.x()) == std::bit_cast<std::uint32_t>(b.x()) &&
         std::bit_cast<std::uint32_t>(a.y()) == std::bit_cast<std::uint32_t>(b.y()) &&
         std::bit_cast<std::uint32_t>(a.z()) == std::bit_cast<std::uint32_t>(b.z());
}

bool SameBits(const btTransform& a, const btTransform& b) {
  return SameBits(a.getOrigin(), b.getOrigin()) && SameBits(a.getBasis()[0], b.getBasis()[0]) &&
         SameBits(a.getBasis()[1], b.getBasis()[1]) && SameBits(a.getBasis()[2], b.getBasis()[2]);
}

}  // namespace

// Starts a new round of a batch: lists the accepted objects whose bounds meet the box, then checks
// whether the list matches the last round's in order, identity, shape and pose. The box must cover
// the rays that Closest will be asked about.
void RayBatch::Gather(const btCollisionWorld& world, const btVector3& boxMin, const btVector3& boxMax,
                      const RayFilter& filter) {
  struct Collect : btBroadphaseAabbCallback {
    const RayFilter& filter;
    std::vector<const btCollisionObject*>& into;
    Collect(const RayFilter& f, std::vector<const btCollisionObject*>& i) : filter(f), into(i) {}
    bool process(const btBroadphaseProxy* proxy) override {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (Accepts(filter, *object)) into.push_back(object);
      return true;
    }
  } collect(filter, near_);
  near_.clear();
  const_cast<btCollisionWorld&>(world).getBroadphase()->aabbTest(boxMin, boxMax, collect);

  bool still = near_.size() == seen_.size();
  seen_.resize(near_.size());
  for (std::size_t i = 0; i < near_.size(); ++i) {
    const btCollisionObject& object = *near_[i];
    // The proxy's id is compared as well as the address, since a new object can be given the
    // address of an old one.
    Seen now{&object, object.getBroadphaseHandle()->getUid(), object.getCollisionShape(), object.getWorldTransform()};
    Seen& was = seen_[i];
    still = still && was.object == now.object && was.proxy == now.proxy && was.shape == now.shape &&
            SameBits(was.pose, now.pose);
    // Stored even after a mismatch, so that the next round compares with this one.
    was = now;
  }
  still_ = still;
  // Last round's answers become the ones to reuse, and the swap keeps both lists' memory. If
  // anything moved, they are dropped below.
  previous_.swap(answers_);
  answers_.clear();
  if (!still_) previous_.clear();
}

// The nth call of a round is compared with the nth answer of the round before, so a changed order
// costs new tests but gives no wrong answer. Pass the same filter as to Gather: its mask, trigger
// rule and ignored object are not compared here because they acted when the list was made.
bool RayBatch::Closest(const btVector3& from, const btVector3& to, const RayFilter& filter, RayHit& hit) {
  const std::size_t n = answers_.size();
  if (n < previous_.size()) {
    const Answer& was = previous_[n];
    if (SameBits(was.from, from) && SameBits(was.to, to) && SameBits(was.up, filter.up) &&
        std::bit_cast<std::uint32_t>(was.minUpDot) == std::bit_cast<std::uint32_t>(filter.minUpDot)) {
      // A reused answer is stored again, which both advances the count and keeps it for the next
      // round.
      answers_.push_back(was);
      hit = was.hit;
      return was.found;
    }
  }
  hit = RayHit{};
  for (const btCollisionObject* object : near_) KeepNearer(*object, from, to, filter, hit);
  answers_.push_back({from, to, filter.up, filter.minUpDot, hit.object != nullptr, hit});
  return hit.object != nullptr;
}

// Yields at most one hit per object, its nearest. The sort is needed because the broadphase does
// not visit objects by distance.
void RaycastAll(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                const RayFilter& filter, std::vector<RayHit>& hits) {
  hits.clear();
  BroadphaseRay ray(from, to, filter);
  ray.all = &hits;
  const_cast<btCollisionWorld&>(world).getBroadphase()->rayTest(from, to, ray);
  std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) { return a.fraction < b.fraction; });
}

}  // namespace kb::bullet
