#pragma once
// The terrain's collision shape: Bullet's height grid, with its triangle walks done here.
// Bullet fetches every corner of every triangle through two calls per vertex; here the same
// walks read the heights directly: the triangles under a box (for contacts and sweeps), and
// the cells under a ray, where a cell the ray passes plainly above or below is not tested at
// all, nor a cell's triangle on the far side of its diagonal from the ray. The triangles handed on, their corners and their order are Bullet's, and so are the
// triangle tests, so contacts and hits are Bullet's to the bit. Engine-layer internal.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <typeinfo>
#include <vector>

namespace kb::bullet {

class HeightGrid final : public btHeightfieldTerrainShape {
 public:
  // A square grid of `samples` x `samples` heights (m), row by row along z, each row along x;
  // `heights` must outlive the shape.
  HeightGrid(int samples, const float* heights, btScalar lowest, btScalar highest);

  // Every triangle of the cells under the box (the grid's own frame), as Bullet's does.
  void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                           const btVector3& aabbMax) const override;

  // The triangles processAllTriangles hands on for the box that also meet it (their own
  // bounds overlap it, as Bullet's triangle-box test judges), in the same order: what a
  // contact pass that tests each triangle against its box first would keep.
  void TrianglesMeeting(btTriangleCallback* callback, const btVector3& boxMin, const btVector3& boxMax) const;

  // Whether the ground may come within `slack` of the box [boxMin, boxMax] (the grid's own
  // frame): false when every corner of the cells under the box lies lower.
  bool Reaches(const btVector3& boxMin, const btVector3& boxMax, btScalar slack) const;

  // Whether a triangle of the cells under the box [boxMin, boxMax] (the grid's own frame) may
  // reach into it: false only when processAllTriangles would hand on none. Asked block by
  // block, so a box well clear of the ground is answered in a few steps.
  bool MayTouch(const btVector3& boxMin, const btVector3& boxMax) const;

  // Hands `callback` each triangle of the cells the ray from `from` to `to` (the grid's own
  // frame) could meet, in the order Bullet's grid walk visits them.
  void Raycast(btTriangleRaycastCallback& callback, const btVector3& from, const btVector3& to) const;

 private:
  // The sample range [startX, endX] x [startZ, endZ] of the cells under a box, widened by one
  // sample each way and clamped to the grid, as Bullet's walk takes it.
  struct SampleRange {
    int startX, endX, startZ, endZ;
  };
  SampleRange SamplesUnder(const btVector3& boxMin, const btVector3& boxMax) const;
  btScalar Height(int x, int z) const;  // the height of sample (x, z) in the grid's own frame
  btVector3 Corner(int x, int z) const;
  // Cell (x, z)'s first triangle (below its diagonal from (x + 1, z) to (x, z + 1)) or its
  // second, corners in Bullet's order.
  void Triangle(int x, int z, bool second, btVector3 (&corners)[3]) const;
  btScalar SampleX(int x) const;  // Corner(x, z)'s x, and SampleZ Corner(x, z)'s z
  btScalar SampleZ(int z) const;
  // The triangles of cell (x, z) a stretch of ray from `a` to `b` (x and z in samples) at
  // heights [low, high] could meet.
  void Cell(btTriangleRaycastCallback& callback, int x, int z, btScalar low, btScalar high, const btVector3& a,
            const btVector3& b) const;

  static constexpr int kBlock = 8;  // cells a side of a block
  int blocksX_ = 0;
  // The lowest and highest stored height of each block's samples (its cells' corners), row
  // by row along z.
  std::vector<float> blockLow_, blockHigh_;
};

// The shape as the terrain's grid, or null: told by its exact type (the grid is final), which
// is cheaper than a cast that searches the class tree.
inline const HeightGrid* AsHeightGrid(const btCollisionShape& shape) {
  return typeid(shape) == typeid(HeightGrid) ? static_cast<const HeightGrid*>(&shape) : nullptr;
}

}  // namespace kb::bullet
