// The overlap test trigger pairs use, against Bullet's narrowphase on the same shapes: a pair
// overlaps exactly when Bullet's algorithm for it makes a touching contact point.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

#include "platform/physics/bullet/ShapeOverlap.h"

namespace kb::bullet {
namespace {

// A fresh collision world per pair, so no contact point carries over from the last one.
bool BulletTouches(btCollisionShape& a, const btTransform& poseA, btCollisionShape& b, const btTransform& poseB) {
  // The world keeps pointers to the dispatcher, broadphase and configuration, so they are declared
  // first and outlive it.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &configuration);
  btCollisionObject objectA, objectB;
  objectA.setCollisionShape(&a);
  objectA.setWorldTransform(poseA);
  objectB.setCollisionShape(&b);
  objectB.setWorldTransform(poseB);
  // This replaces the static flag a collision object starts with. Without contact response, the
  // narrowphase still fills manifolds, which is all that is read here.
  objectB.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  world.addCollisionObject(&objectA, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  world.addCollisionObject(&objectB, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  world.performDiscreteCollisionDetection();
  bool touches = false;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    // Bullet also keeps points for shapes that are still a small gap apart, with a positive
    // distance. Only zero or less is touching, so a manifold alone proves nothing.
    for (int p = 0; p < manifold.getNumContacts(); ++p) touches = touches || manifold.getContactPoint(p).getDistance() <= 0;
  }
  // The objects are destroyed before the world, whose destructor walks those still in it, so they
  // must be taken out here.
  world.removeCollisionObject(&objectB);
  world.removeCollisionObject(&objectA);
  return touches;
}

struct Shapes {
  const char* what;
  std::function<std::unique_ptr<btConvexShape>(std::mt19937&)> a, b;
};

TEST(ShapeOverlapTest, AgreesWithBulletsNarrowphaseAroundTheSurface) {
  auto box = [](std::mt19937& rng) {
    // These are half extents: a box is 0.2 to 6 wide on each axis.
    std::uniform_real_distribution<float> half(0.1f, 3.f);
    return std::make_unique<btBoxShape>(btVector3(half(rng), half(rng), half(rng)));
  };
  auto ball = [](std::mt19937& rng) { return std::make_unique<btSphereShape>(std::uniform_real_distribution<float>(0.1f, 2.f)(rng)); };
  const Shapes cases[] = {{"box and box", box, box}, {"sphere and box", ball, box}, {"box and sphere", box, ball},
                          {"sphere and sphere", ball, ball}};
  for (const Shapes& c : cases) {
    SCOPED_TRACE(c.what);
    // Seeded anew for each case, so the pair number in a failure leads back to the same shapes and
    // poses on the next run.
    std::mt19937 rng(15);
    std::uniform_real_distribution<float> unit(-1.f, 1.f);
    auto pose = [&](float reach) {
      // The angle is in radians: 3.2 is just over pi, so both signs together cover a full turn.
      btQuaternion turn(btVector3(unit(rng), unit(rng), unit(rng)).normalized(), 3.2f * unit(rng));
      if (unit(rng) > 0.5f) turn = btQuaternion(btVector3(0, 1, 0), 3.2f * unit(rng));  // upright, as most volumes are
      return btTransform(turn, reach * btVector3(unit(rng), unit(rng), unit(rng)));
    };
    int overlapping = 0, apart = 0;
    for (int i = 0; i < 600; ++i) {
      auto a = c.a(rng);
      auto b = c.b(rng);
      const btTransform poseA = pose(1.f);
      const btTransform poseB = pose(4.f);
      const bool ours = ShapesOverlap(*a, poseA, *b, poseB);
      // Rounding decides a pair that only grazes: leave those out.
      const btVector3 nudge = (poseB.getOrigin() - poseA.getOrigin()).normalized() * btScalar(1e-3);
      const bool nearer = ShapesOverlap(*a, poseA, *b, btTransform(poseB.getBasis(), poseB.getOrigin() - nudge));
      const bool farther = ShapesOverlap(*a, poseA, *b, btTransform(poseB.getBasis(), poseB.getOrigin() + nudge));
      // If moving b by 0.001 either way changes the answer, the surfaces lie within that distance
      // and the pair is skipped.
      if (nearer != farther) continue;
      EXPECT_EQ(ours, BulletTouches(*a, poseA, *b, poseB)) << "pair " << i;
      (ours ? overlapping : apart) += 1;
    }
    // An answer that was the same for every pair would fail one of these two checks.
    EXPECT_GT(overlapping, 50);
    EXPECT_GT(apart, 50);
  }
}

}  // namespace
}  // namespace kb::bullet
