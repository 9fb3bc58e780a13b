#pragma once
// The terrain's collision shape: Bullet's height grid, with a ray test of its own. Bullet's
// ray over a height grid walks the cells under the ray and hands each cell's two triangles to
// its triangle ray test, fetching every corner through two calls per vertex; here the same
// walk reads the heights directly, and a cell the ray passes plainly above or below is not
// tested at all. The triangles tested, their corners and the test itself are Bullet's, so the
// hits are Bullet's to the bit. Engine-layer internal.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace kb::bullet {

class HeightGrid final : public btHeightfieldTerrainShape {
 public:
  // A square grid of `samples` x `samples` heights (m), row by row along z, each row along x;
  // `heights` must outlive the shape.
  HeightGrid(int samples, const float* heights, btScalar lowest, btScalar highest);

  // Hands `callback` each triangle of the cells the ray from `from` to `to` (the grid's own
  // frame) could meet, in the order Bullet's grid walk visits them.
  void Raycast(btTriangleRaycastCallback& callback, const btVector3& from, const btVector3& to) const;

 private:
  btVector3 Corner(int x, int z) const;
  void Cell(btTriangleRaycastCallback& callback, int x, int z, btScalar low, btScalar high) const;
};

}  // namespace kb::bullet
