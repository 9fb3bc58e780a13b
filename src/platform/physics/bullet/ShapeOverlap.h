#pragma once
// Whether two boxes or spheres overlap, and nothing more: the answer a trigger pair needs,
// without the contact points and manifold Bullet's narrowphase builds for it. Each test
// touches exactly where Bullet's own algorithm for the pair would make a touching point
// (a box with its margin, a sphere against a box rounded by the box's margin).
// Engine-layer internal.
#include <btBulletCollisionCommon.h>

namespace kb::bullet {

// A box or a sphere: the shapes ShapesOverlap answers for.
bool OverlapTestable(const btCollisionShape& shape);

// Both shapes must be OverlapTestable.
bool ShapesOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                   const btTransform& poseB);

}  // namespace kb::bullet
