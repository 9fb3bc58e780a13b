// Our analytic ray test against Bullet's own, shape by shape, on rays from all around.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/physics/bullet/DynamicsWorld.h"
#include "platform/physics/bullet/RayCast.h"

namespace kb::bullet {
namespace {

struct ShapeCase {
  const char* what;
  std::function<std::unique_ptr<btCollisionShape>()> make;
};

TEST(RayCastTest, AgreesWithBulletOnEveryPrimitive) {
  btBoxShape box(btVector3(1, 2, 3));
  btSphereShape ball(1.5f);
  const ShapeCase cases[] = {
      {"box", [] { return std::make_unique<btBoxShape>(btVector3(1, 0.5f, 2)); }},
      {"sphere", [] { return std::make_unique<btSphereShape>(1.5f); }},
      {"capsule along y", [] { return std::make_unique<btCapsuleShape>(0.5f, 2.0f); }},
      {"capsule along x", [] { return std::make_unique<btCapsuleShapeX>(0.7f, 1.0f); }},
      {"capsule along z", [] { return std::make_unique<btCapsuleShapeZ>(0.4f, 3.0f); }},
      {"compound",
       [&] {
         auto compound = std::make_unique<btCompoundShape>();
         compound->addChildShape(btTransform(btQuaternion(btVector3(0, 1, 0), 0.5f), btVector3(1, 0, 0)), &box);
         compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(-2, 1, 0)), &ball);
         return compound;
       }},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.what);
    DynamicsWorld world;
    auto shape = c.make();
    btCollisionObject object;
    object.setCollisionShape(shape.get());
    // Turned and moved off the origin so the local-frame maths is exercised.
    object.setWorldTransform(btTransform(btQuaternion(btVector3(1, 2, 3).normalized(), 0.7f), btVector3(0.5f, -1, 2)));
    world.addCollisionObject(&object);
    world.updateAabbs();

    int hits = 0, grazes = 0;
    for (int i = 0; i < 400; ++i) {
      // From a 15 m sphere around the shape toward points scattered about its centre.
      const btScalar a = btScalar(i) * 2.399963f, z = 1 - 2 * (btScalar(i) + 0.5f) / 400;
      const btScalar r = std::sqrt(1 - z * z);
      const btVector3 from = btVector3(0.5f, -1, 2) + btVector3(r * std::cos(a), z, r * std::sin(a)) * 15;
      const btVector3 aim = btVector3(0.5f, -1, 2) + btVector3(std::sin(btScalar(i) * 1.3f), std::cos(btScalar(i) * 0.7f),
                                                              std::sin(btScalar(i) * 2.1f)) * 1.2f;
      const btVector3 to = from + (aim - from) * 2;
      btCollisionWorld::ClosestRayResultCallback reference(from, to);
      world.rayTest(from, to, reference);
      RayHit ours;
      const bool found = RaycastClosest(world, from, to, RayFilter{}, ours);
      // Bullet's cast rounds a box's edges by its collision margin and reports grazing hits
      // a few millimetres off the surface, so a ray skimming an edge may go either way;
      // anything beyond the odd graze is a fault.
      if (found != reference.hasHit()) {
        ++grazes;
        continue;
      }
      if (!found) continue;
      ++hits;
      // Bullet's GJK cast is good to a few centimetres (ours is exact on these shapes).
      EXPECT_NEAR(ours.fraction * (to - from).length(), reference.m_closestHitFraction * (to - from).length(), 0.08f)
          << "ray " << i;
      if (ours.normal.dot(reference.m_hitNormalWorld.normalized()) < 0.99f) ++grazes;
    }
    EXPECT_GT(hits, 80) << "enough rays hit to mean something";
    EXPECT_LE(grazes, 12);
    world.removeCollisionObject(&object);
  }
}

TEST(RayCastTest, SkipsWhatTheFilterExcludes) {
  DynamicsWorld world;
  btBoxShape wall(btVector3(2, 2, 0.5f));
  btBoxShape plate(btVector3(2, 0.05f, 2));
  btCollisionObject trigger, ramp, far;
  for (btCollisionObject* o : {&trigger, &far}) o->setCollisionShape(&wall);
  ramp.setCollisionShape(&plate);
  trigger.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
  trigger.getWorldTransform().setOrigin(btVector3(0, 0, 3));
  // A plate nearly along the ray: the face it meets is 80 degrees off the ray's "up",
  // too steep for a wheel to stand on.
  ramp.getWorldTransform() = btTransform(btQuaternion(btVector3(1, 0, 0), 0.1745f), btVector3(0, 0, 6));
  far.getWorldTransform().setOrigin(btVector3(0, 0, 9));
  world.addCollisionObject(&trigger, 1, -1);
  world.addCollisionObject(&ramp, 2, -1);
  world.addCollisionObject(&far, 4, -1);
  world.updateAabbs();
  const btVector3 from(0, 0, 0), to(0, 0, 20);
  struct Case {
    const char* what;
    RayFilter filter;
    const btCollisionObject* expected;
  };
  RayFilter triggers;
  triggers.hitTriggers = true;
  RayFilter flatOnly;
  flatOnly.up = btVector3(0, 0, -1);
  flatOnly.minUpDot = 0.342f;
  RayFilter maskFar;
  maskFar.mask = 4;
  RayFilter ignoreRamp;
  ignoreRamp.ignore = &ramp;
  const Case cases[] = {
      {"triggers skipped by default", RayFilter{}, &ramp},
      {"triggers asked for", triggers, &trigger},
      {"too steep to stand on", flatOnly, &far},
      {"layer mask", maskFar, &far},
      {"ignored object", ignoreRamp, &far},
  };
  for (const Case& c : cases) {
    RayHit hit;
    ASSERT_TRUE(RaycastClosest(world, from, to, c.filter, hit)) << c.what;
    EXPECT_EQ(hit.object, c.expected) << c.what;
  }
  std::vector<RayHit> all;
  RaycastAll(world, from, to, triggers, all);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_LT(all[0].fraction, all[1].fraction);
  for (btCollisionObject* o : {&trigger, &ramp, &far}) world.removeCollisionObject(o);
}

}  // namespace
}  // namespace kb::bullet
