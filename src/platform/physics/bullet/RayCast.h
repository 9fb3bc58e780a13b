#pragma once
// Ray queries against a Bullet collision world, shared by the wheels and the scene queries.
//
// Bullet's own rayTest runs a GJK cast for every convex shape, which dominates the cost of
// a raycast wheel. Here the broadphase still culls, but boxes, spheres, capsules, planes and
// compounds of them are intersected analytically; other shapes (meshes, heightfields, hulls)
// go through Bullet's per-object ray test. A ray that starts inside a solid reports no hit
// on it, as a surface query should.
#include <btBulletCollisionCommon.h>

#include <vector>

namespace kb::bullet {

struct RayHit {
  const btCollisionObject* object = nullptr;
  btVector3 point{0, 0, 0};
  btVector3 normal{0, 0, 0};
  btScalar fraction = 1;  // 0 at the ray's start, 1 at its end
  int part = -1;          // child of a compound shape, -1 for a single shape
};

struct RayFilter {
  int mask = -1;                            // broadphase groups (layers) the ray may hit
  bool hitTriggers = false;                 // objects without contact response
  const btCollisionObject* ignore = nullptr;
  btVector3 up{0, 1, 0};
  btScalar minUpDot = -2;                   // hits whose normal.up falls below are skipped
};

bool RaycastClosest(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                    const RayFilter& filter, RayHit& hit);
// Every accepted hit (one per object, its nearest), in order of distance.
void RaycastAll(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                const RayFilter& filter, std::vector<RayHit>& hits);

// Rays cast together from one place (a vehicle's wheels): the broadphase is walked once, for
// a box holding all of them, and each ray is then tested against what lies in that box, which
// is every object its own walk would have met. A ray's nearest hit is RaycastClosest's.
//
// A vehicle standing still casts the same rays at the same objects step after step: when a
// Gather finds the very objects the one before found (none added again, reshaped or moved, to
// the bit), the n-th ray of the round, if it is bit for bit the n-th ray of the round before,
// is given that ray's answer without being cast.
class RayBatch {
 public:
  // Room from the start for more than a vehicle ever has near its wheels, so that gathering
  // never allocates in a frame.
  RayBatch() {
    near_.reserve(64);
    seen_.reserve(64);
    answers_.reserve(16);
    previous_.reserve(16);
  }
  // The objects in [boxMin, boxMax] that `filter` accepts (its mask, triggers and ignored
  // object; the slope limit is each ray's own).
  void Gather(const btCollisionWorld& world, const btVector3& boxMin, const btVector3& boxMax, const RayFilter& filter);
  bool Closest(const btVector3& from, const btVector3& to, const RayFilter& filter, RayHit& hit);

 private:
  // What a ray's answer depends on in an object met.
  struct Seen {
    const btCollisionObject* object;
    int proxy;  // the broadphase's id: an object taken out and added again gets a new one
    const btCollisionShape* shape;
    btTransform pose;
  };
  struct Answer {
    btVector3 from, to, up;
    btScalar minUpDot;
    bool found;
    RayHit hit;
  };
  std::vector<const btCollisionObject*> near_;
  std::vector<Seen> seen_;          // near_ as the last Gather found it
  bool still_ = false;              // the last Gather found what the one before found
  std::vector<Answer> answers_;     // this round's rays, in order
  std::vector<Answer> previous_;    // the round before's, while still_
};

}  // namespace kb::bullet
