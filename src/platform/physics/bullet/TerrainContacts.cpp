#include "platform/physics/bullet/TerrainContacts.h"

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <new>

#include "platform/physics/bullet/HeightGrid.h"

namespace kb::bullet {
namespace {

// Kept above the distances' rounding: a triangle is dropped only when it is plainly clear.
constexpr btScalar kSlack = btScalar(0.01);

// Notes whether a point that touches (no gap) has been made in this pass.
class TouchWatch : public btManifoldResult {
 public:
  explicit TouchWatch(const btManifoldResult& result) : btManifoldResult(result) {}

  void addContactPoint(const btVector3& normalOnBInWorld, const btVector3& pointInWorld, btScalar depth) override {
    touched = touched || depth <= 0;
    btManifoldResult::addContactPoint(normalOnBInWorld, pointInWorld, depth);
  }

  bool touched = false;
};

// Passes on the triangles a convex could touch; everything else goes to Bullet's callback.
// A trigger only asks whether it overlaps the ground, so its pass ends at the first point
// that touches (`enough`).
class SeparationFilter : public btTriangleCallback {
 public:
  SeparationFilter(btConvexTriangleCallback& inner, const btConvexShape& convex, const btTransform& convexInTerrain,
                   btScalar reach, const TouchWatch* enough)
      : inner_(inner), convex_(convex), convexInTerrain_(convexInTerrain), reach_(reach), enough_(enough) {
    if (convex.getShapeType() == BOX_SHAPE_PROXYTYPE) {
      box_ = true;
      half_ = static_cast<const btBoxShape&>(convex).getHalfExtentsWithMargin();
    }
  }

  void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
    if (enough_ && enough_->touched) return;
    if (!TestTriangleAgainstAabb2(triangle, inner_.getAabbMin(), inner_.getAabbMax())) return;
    if (Separated(triangle)) return;
    inner_.processTriangle(triangle, partId, triangleIndex);
  }

 private:
  // The convex (with its margin) lies wholly on one side of the triangle's plane, farther
  // from it than the triangle's margin plus the contact-breaking distance.
  bool Separated(const btVector3* t) const {
    btVector3 normal = (t[1] - t[0]).cross(t[2] - t[0]);
    const btScalar length = normal.length();
    if (!(length > SIMD_EPSILON)) return false;
    normal /= length;
    const btMatrix3x3& basis = convexInTerrain_.getBasis();
    if (box_) {
      // A box's reach either way along the normal, from its centre, without asking for its
      // corners: the same extent its supporting corners give.
      const btVector3 across = (normal * basis).absolute();
      const btScalar centre = normal.dot(convexInTerrain_.getOrigin() - t[0]), extent = across.dot(half_);
      return centre - extent > reach_ || centre + extent < -reach_;
    }
    const btVector3 low = convexInTerrain_ * convex_.localGetSupportingVertex(-normal * basis);
    const btVector3 high = convexInTerrain_ * convex_.localGetSupportingVertex(normal * basis);
    const btScalar below = normal.dot(low - t[0]), above = normal.dot(high - t[0]);
    return below > reach_ || above < -reach_;
  }

  btConvexTriangleCallback& inner_;
  const btConvexShape& convex_;
  const btTransform& convexInTerrain_;
  btScalar reach_;
  const TouchWatch* enough_;
  bool box_ = false;
  btVector3 half_{0, 0, 0};  // a box's half extents, its margin included
};

class ConvexTerrainAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  ConvexTerrainAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                         const btCollisionObjectWrapper* body1, bool swapped)
      : btActivatingCollisionAlgorithm(info, body0, body1),
        triangles_(info.m_dispatcher1, body0, body1, swapped),
        swapped_(swapped) {}

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& info, btManifoldResult* result) override {
    const btCollisionObjectWrapper* convexWrap = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* terrainWrap = swapped_ ? body0 : body1;
    const auto& terrain = *static_cast<const btConcaveShape*>(terrainWrap->getCollisionShape());
    const auto& convex = *static_cast<const btConvexShape*>(convexWrap->getCollisionShape());
    const btScalar margin = terrain.getMargin();
    const btTransform convexInTerrain = terrainWrap->getWorldTransform().inverse() * convexWrap->getWorldTransform();
    const HeightGrid* grid = AsHeightGrid(terrain);
    if (grid && triangles_.m_manifoldPtr->getNumContacts() == 0 && Clear(*grid, convex, convexInTerrain, margin, *result))
      return;
    result->setPersistentManifold(triangles_.m_manifoldPtr);
    const bool trigger = ((convexWrap->getCollisionObject()->getCollisionFlags() |
                           terrainWrap->getCollisionObject()->getCollisionFlags()) &
                          btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
    TouchWatch watch(*result);
    triangles_.setTimeStepAndCounters(margin, info, convexWrap, terrainWrap, trigger ? &watch : result);
    triangles_.m_manifoldPtr->setBodies(convexWrap->getCollisionObject(), terrainWrap->getCollisionObject());
    const btScalar reach = margin + triangles_.m_manifoldPtr->getContactBreakingThreshold() +
                           result->m_closestPointDistanceThreshold + kSlack;
    SeparationFilter filter(triangles_, convex, convexInTerrain, reach, trigger ? &watch : nullptr);
    // The filter drops every triangle that misses the box first, so a grid hands on only
    // those that meet it.
    if (grid)
      grid->TrianglesMeeting(&filter, triangles_.getAabbMin(), triangles_.getAabbMax());
    else
      terrain.processAllTriangles(&filter, triangles_.getAabbMin(), triangles_.getAabbMax());
    result->refreshContactPoints();
    triangles_.clearWrapperData();
  }

  // Only asked for in continuous dispatch, which the worlds never use.
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }

  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (triangles_.m_manifoldPtr) manifolds.push_back(triangles_.m_manifoldPtr);
  }

 private:
  // Whether no triangle of a height grid comes within reach of the convex: the box Bullet's
  // callback takes the triangles in (the convex's, widened by the grid's margin and the
  // result's distance), a little wider still, lies clear of every cell under it. With no
  // points kept from before, the pass would then add nothing and drop nothing: most pairs
  // with the ground (a trigger riding above it, a bus's seat volumes) end here.
  static bool Clear(const HeightGrid& grid, const btConvexShape& convex, const btTransform& convexInTerrain,
                    btScalar margin, const btManifoldResult& result) {
    btVector3 low, high;
    convex.getAabb(convexInTerrain, low, high);
    const btScalar reach = margin + result.m_closestPointDistanceThreshold + kSlack;
    const btVector3 extra(reach, reach, reach);
    return !grid.MayTouch(low - extra, high + extra);
  }

  btConvexTriangleCallback triangles_;
  bool swapped_;
};

// The dispatcher's pool hands out blocks the size of Bullet's largest algorithm.
static_assert(sizeof(ConvexTerrainAlgorithm) <= sizeof(btConvexConcaveCollisionAlgorithm));

struct CreateConvexTerrain : btCollisionAlgorithmCreateFunc {
  explicit CreateConvexTerrain(bool swap) { m_swapped = swap; }
  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1) override {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(ConvexTerrainAlgorithm));
    return new (memory) ConvexTerrainAlgorithm(info, body0, body1, m_swapped);
  }
};

}  // namespace

void UseTerrainContacts(btCollisionDispatcher& dispatcher) {
  static CreateConvexTerrain convexFirst(false), terrainFirst(true);
  for (int type = 0; type < CONCAVE_SHAPES_START_HERE; ++type) {
    if (!btBroadphaseProxy::isConvex(type)) continue;
    dispatcher.registerCollisionCreateFunc(type, TERRAIN_SHAPE_PROXYTYPE, &convexFirst);
    dispatcher.registerCollisionCreateFunc(TERRAIN_SHAPE_PROXYTYPE, type, &terrainFirst);
  }
}

}  // namespace kb::bullet
