#include "platform/physics/bullet/ShapeOverlap.h"

namespace kb::bullet {
namespace {

// Bullet's box test widens every projected extent by this much, so that nearly parallel
// edges (whose cross product is almost nothing) cannot read as separated by rounding.
constexpr btScalar kParallelSlack = btScalar(1e-5);

bool BoxesOverlap(const btBoxShape& boxA, const btTransform& poseA, const btBoxShape& boxB, const btTransform& poseB) {
  const btVector3 a = boxA.getHalfExtentsWithMargin();
  const btVector3 b = boxB.getHalfExtentsWithMargin();
  const btMatrix3x3& basisA = poseA.getBasis();
  // B's axes and centre in A's frame.
  const btMatrix3x3 r = basisA.transposeTimes(poseB.getBasis());
  const btVector3 p = (poseB.getOrigin() - poseA.getOrigin()) * basisA;
  btScalar q[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) q[i][j] = btFabs(r[i][j]) + kParallelSlack;

  for (int i = 0; i < 3; ++i)
    if (btFabs(p[i]) - (a[i] + b[0] * q[i][0] + b[1] * q[i][1] + b[2] * q[i][2]) > 0) return false;
  for (int j = 0; j < 3; ++j) {
    const btScalar along = r[0][j] * p[0] + r[1][j] * p[1] + r[2][j] * p[2];
    if (btFabs(along) - (a[0] * q[0][j] + a[1] * q[1][j] + a[2] * q[2][j] + b[j]) > 0) return false;
  }
  // The nine edge-against-edge axes, unnormalised, as Bullet tests them.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const btScalar gap = btFabs(p[i2] * r[i1][j] - p[i1] * r[i2][j]) -
                           (a[i1] * q[i2][j] + a[i2] * q[i1][j] + b[j1] * q[i][j2] + b[j2] * q[i][j1]);
      if (gap > SIMD_EPSILON) return false;
    }
  }
  return true;
}

// Bullet rounds a box by its margin against a sphere: the core box (without the margin)
// widened by the margin in every direction.
bool SphereBoxOverlap(const btSphereShape& sphere, const btTransform& spherePose, const btBoxShape& box,
                      const btTransform& boxPose) {
  const btVector3 centre = boxPose.invXform(spherePose.getOrigin());
  const btVector3 core = box.getHalfExtentsWithoutMargin();
  btVector3 closest = centre;
  closest.setMax(-core);
  closest.setMin(core);
  const btScalar reach = sphere.getRadius() + box.getMargin();
  return (centre - closest).length2() <= reach * reach;
}

bool SpheresOverlap(const btSphereShape& a, const btTransform& poseA, const btSphereShape& b, const btTransform& poseB) {
  const btScalar reach = a.getRadius() + b.getRadius();
  return (poseB.getOrigin() - poseA.getOrigin()).length2() <= reach * reach;
}

}  // namespace

bool OverlapTestable(const btCollisionShape& shape) {
  const int type = shape.getShapeType();
  return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE;
}

bool ShapesOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                   const btTransform& poseB) {
  const bool boxA = a.getShapeType() == BOX_SHAPE_PROXYTYPE;
  const bool boxB = b.getShapeType() == BOX_SHAPE_PROXYTYPE;
  if (boxA && boxB)
    return BoxesOverlap(static_cast<const btBoxShape&>(a), poseA, static_cast<const btBoxShape&>(b), poseB);
  if (boxA) return SphereBoxOverlap(static_cast<const btSphereShape&>(b), poseB, static_cast<const btBoxShape&>(a), poseA);
  if (boxB) return SphereBoxOverlap(static_cast<const btSphereShape&>(a), poseA, static_cast<const btBoxShape&>(b), poseB);
  return SpheresOverlap(static_cast<const btSphereShape&>(a), poseA, static_cast<const btSphereShape&>(b), poseB);
}

}  // namespace kb::bullet
