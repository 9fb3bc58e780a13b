// Our analytic ray test against Bullet's own, shape by shape, on rays from all around.
#include <LinearMath/btAabbUtil2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "platform/physics/bullet/DynamicsWorld.h"
#include "platform/physics/bullet/HeightGrid.h"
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

// The height grid's own ray walk against Bullet's, bit for bit, on a hilly grid that is turned
// a little: wheel probes straight down and leaning, long rays skimming the slopes and passing
// over them, rays from below, rays starting on cell corners, rays running off the grid.
TEST(RayCastTest, HeightGridHitsAreBulletsToTheBit) {
  constexpr int kSamples = 17;
  std::vector<float> heights;
  for (int z = 0; z < kSamples; ++z)
    for (int x = 0; x < kSamples; ++x)
      heights.push_back(3 * std::sin(float(x) * 0.7f) * std::cos(float(z) * 0.45f) + float(x % 3) * 0.4f);
  const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
  HeightGrid grid(kSamples, heights.data(), *low, *high);
  grid.setLocalScaling(btVector3(2.5f, 1, 2.5f));
  DynamicsWorld world;
  btCollisionObject ground;
  ground.setCollisionShape(&grid);
  ground.setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), 0.05f), btVector3(3, -1, 2)));
  world.addCollisionObject(&ground);
  world.updateAabbs();

  std::vector<std::pair<btVector3, btVector3>> rays;
  for (int i = 0; i < 3000; ++i) {
    const btScalar u = std::sin(btScalar(i) * 12.9898f) * 43758.5f, v = std::sin(btScalar(i) * 78.233f) * 12543.1f;
    const btVector3 at(btScalar(-22) + 44 * (u - std::floor(u)), 0, btScalar(-22) + 44 * (v - std::floor(v)));
    const btScalar lean = std::sin(btScalar(i) * 0.37f), turn = btScalar(i) * 2.399963f;
    switch (i % 5) {
      case 0:  // a wheel probe, straight down
        rays.push_back({at + btVector3(0, 6, 0), at + btVector3(0, -6, 0)});
        break;
      case 1:  // a probe leaning with its body
        rays.push_back({at + btVector3(0, 5, 0), at + btVector3(lean * std::cos(turn), -5, lean * std::sin(turn))});
        break;
      case 2:  // an obstacle ray, 20 m across the slopes
        rays.push_back({at + btVector3(0, lean * 3, 0), at + btVector3(20 * std::cos(turn), lean * 2, 20 * std::sin(turn))});
        break;
      case 3:  // from below the ground, up and across
        rays.push_back({at + btVector3(0, -8, 0), at + btVector3(6 * std::cos(turn), 9, 6 * std::sin(turn))});
        break;
      default:  // from a cell corner of the grid's own frame, on and off the grid
        rays.push_back({ground.getWorldTransform() * btVector3(btScalar(i % 40) * 2.5f - 40, 4, btScalar(i % 23) * 2.5f - 30),
                        at + btVector3(30 * std::cos(turn), -3, 30 * std::sin(turn))});
    }
  }
  // Probes straight down onto a cell's diagonal and just beside it, on either side: where a
  // ray meets one triangle of the cell and Bullet's test still lets it touch the other.
  const btTransform& place = ground.getWorldTransform();
  for (int i = 0; i < 400; ++i) {
    const btScalar x = btScalar(i % 16 - 8), z = btScalar(i / 16 % 16 - 8), along = btScalar(i % 7) / 7;
    const btScalar aside = btScalar(i % 5 - 2) * btScalar(0.004) * btScalar(i % 3);
    const btVector3 onGrid((x + 1 - along + aside) * 2.5f, 0, (z + along + aside) * 2.5f);
    const btVector3 at = place * onGrid;
    const btVector3 lean = place.getBasis() * btVector3(btScalar(i % 9 - 4) * btScalar(0.001), 0, 0);
    rays.push_back({at + btVector3(0, 6, 0), at + lean + btVector3(0, -6, 0)});
  }
  int hits = 0;
  for (std::size_t i = 0; i < rays.size(); ++i) {
    const auto& [from, to] = rays[i];
    btCollisionWorld::ClosestRayResultCallback reference(from, to);
    world.rayTest(from, to, reference);
    RayHit ours;
    const bool found = RaycastClosest(world, from, to, RayFilter{}, ours);
    ASSERT_EQ(found, reference.hasHit()) << "ray " << i;
    if (!found) continue;
    ++hits;
    EXPECT_EQ(ours.fraction, reference.m_closestHitFraction) << "ray " << i;
    const btVector3 normal = reference.m_hitNormalWorld.normalized();
    EXPECT_TRUE(ours.normal == normal) << "ray " << i;
  }
  EXPECT_GT(hits, 1800) << "enough rays hit to mean something";
  world.removeCollisionObject(&ground);
}

// The triangles the grid hands on under a box, corners, numbers and order, against Bullet's;
// of them, those that meet the box; a box the grid calls clear gets none of them.
TEST(RayCastTest, HeightGridHandsOnBulletsTrianglesUnderABox) {
  struct Recorder : btTriangleCallback {
    std::vector<btVector3> corners;
    std::vector<int> numbers;
    const btVector3* meeting = nullptr;  // the box a triangle must meet to be kept, if any
    void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
      if (meeting && !TestTriangleAgainstAabb2(triangle, meeting[0], meeting[1])) return;
      corners.insert(corners.end(), triangle, triangle + 3);
      numbers.insert(numbers.end(), {partId, triangleIndex});
    }
  };
  constexpr int kSamples = 13;
  std::vector<float> heights;
  for (int i = 0; i < kSamples * kSamples; ++i) heights.push_back(2 * std::sin(float(i) * 0.9f) + float(i % 5) * 0.3f);
  const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
  HeightGrid grid(kSamples, heights.data(), *low, *high);
  grid.setLocalScaling(btVector3(2.5f, 1, 2.5f));
  int clear = 0;
  for (int i = 0; i < 500; ++i) {
    // Boxes of all sizes all over the grid, some hanging off it, some clear above it.
    const btVector3 centre(std::sin(btScalar(i) * 1.7f) * 18, std::sin(btScalar(i) * 0.3f) * 4,
                           std::cos(btScalar(i) * 2.3f) * 18);
    const btVector3 half(0.2f + btScalar(i % 7), 0.1f + btScalar(i % 3), 0.3f + btScalar(i % 5));
    Recorder ours, bullets;
    grid.processAllTriangles(&ours, centre - half, centre + half);
    grid.btHeightfieldTerrainShape::processAllTriangles(&bullets, centre - half, centre + half);
    ASSERT_EQ(ours.numbers, bullets.numbers) << "box " << i;
    ASSERT_TRUE(ours.corners == bullets.corners) << "box " << i;
    const btVector3 box[2] = {centre - half, centre + half};
    Recorder meeting, bulletsMeeting;
    bulletsMeeting.meeting = box;
    grid.TrianglesMeeting(&meeting, box[0], box[1]);
    grid.btHeightfieldTerrainShape::processAllTriangles(&bulletsMeeting, box[0], box[1]);
    ASSERT_EQ(meeting.numbers, bulletsMeeting.numbers) << "box " << i;
    ASSERT_TRUE(meeting.corners == bulletsMeeting.corners) << "box " << i;
    if (grid.MayTouch(centre - half, centre + half)) continue;
    ++clear;
    EXPECT_TRUE(bullets.numbers.empty()) << "box " << i << " called clear";
  }
  EXPECT_GT(clear, 50) << "enough boxes called clear to mean something";
}

// Rays cast as a batch (a vehicle's wheels) find what each would find on its own, among
// boxes, a ball, a trigger and the ground, with the batch's own body passed through.
TEST(RayCastTest, ABatchOfRaysHitsWhatEachRayHitsAlone) {
  DynamicsWorld world;
  std::vector<float> heights(9 * 9);
  for (std::size_t i = 0; i < heights.size(); ++i) heights[i] = std::sin(float(i) * 0.8f);
  HeightGrid grid(9, heights.data(), -1, 1);
  grid.setLocalScaling(btVector3(5, 1, 5));
  btBoxShape kerb(btVector3(3, 0.3f, 0.5f)), body(btVector3(1, 0.5f, 2));
  btSphereShape rock(0.8f);
  btCollisionObject ground, kerbs[3], boulder, zone, self;
  ground.setCollisionShape(&grid);
  for (int i = 0; i < 3; ++i) {
    kerbs[i].setCollisionShape(&kerb);
    kerbs[i].getWorldTransform().setOrigin(btVector3(btScalar(i) * 4 - 4, 0.5f, btScalar(i) * 3 - 3));
  }
  boulder.setCollisionShape(&rock);
  boulder.getWorldTransform().setOrigin(btVector3(2, 0.6f, -1));
  zone.setCollisionShape(&body);
  zone.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
  self.setCollisionShape(&body);
  for (btCollisionObject* o : {&ground, &kerbs[0], &kerbs[1], &kerbs[2], &boulder, &zone, &self}) world.addCollisionObject(o);
  world.updateAabbs();
  RayFilter filter;
  filter.ignore = &self;
  filter.minUpDot = 0.342f;
  RayBatch batch;
  int hits = 0;
  for (int v = 0; v < 200; ++v) {
    // Four wheels under a body somewhere on the ground, leaning a little.
    const btVector3 at(std::sin(btScalar(v) * 1.9f) * 8, 1.5f, std::cos(btScalar(v) * 1.3f) * 8);
    const btVector3 lean(std::sin(btScalar(v)) * 0.2f, -2.5f, std::cos(btScalar(v) * 0.7f) * 0.2f);
    self.getWorldTransform().setOrigin(at);
    zone.getWorldTransform().setOrigin(at + btVector3(0, -1, 1));
    world.updateAabbs();
    btVector3 froms[4], low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), high = -low;
    for (int w = 0; w < 4; ++w) {
      froms[w] = at + btVector3(w % 2 ? 1.f : -1.f, 0, w < 2 ? 1.5f : -1.5f);
      for (const btVector3& p : {froms[w], froms[w] + lean}) {
        low.setMin(p);
        high.setMax(p);
      }
    }
    batch.Gather(world, low, high, filter);
    for (const btVector3& from : froms) {
      RayHit alone, together;
      const bool found = RaycastClosest(world, from, from + lean, filter, alone);
      ASSERT_EQ(batch.Closest(from, from + lean, filter, together), found) << "vehicle " << v;
      if (!found) continue;
      ++hits;
      EXPECT_EQ(together.object, alone.object) << "vehicle " << v;
      EXPECT_EQ(together.fraction, alone.fraction) << "vehicle " << v;
    }
  }
  EXPECT_GT(hits, 600) << "most wheels reach the ground or a kerb";
  for (btCollisionObject* o : {&ground, &kerbs[0], &kerbs[1], &kerbs[2], &boulder, &zone, &self}) world.removeCollisionObject(o);
}

// A batch cast again and again from a body standing still answers as a fresh cast would
// while the things under it are moved, reshaped, taken away and put back, and the slope
// limit changes.
TEST(RayCastTest, AStandingBatchAnswersAsAFreshCastWould) {
  DynamicsWorld world;
  std::vector<float> heights(9 * 9);
  for (std::size_t i = 0; i < heights.size(); ++i) heights[i] = std::sin(float(i) * 0.8f) * 0.3f;
  HeightGrid grid(9, heights.data(), -0.3f, 0.3f);
  grid.setLocalScaling(btVector3(5, 1, 5));
  btBoxShape kerb(btVector3(0.6f, 0.2f, 0.6f)), slab(btVector3(0.7f, 0.35f, 0.7f));
  btSphereShape rock(0.5f);
  btCollisionObject ground, stone, step;
  ground.setCollisionShape(&grid);
  stone.setCollisionShape(&rock);
  stone.getWorldTransform().setOrigin(btVector3(1, 0.2f, 1.5f));
  step.setCollisionShape(&kerb);
  step.getWorldTransform().setOrigin(btVector3(-1, 0.2f, -1.5f));
  for (btCollisionObject* o : {&ground, &stone, &step}) world.addCollisionObject(o);
  world.updateAabbs();
  const btVector3 froms[4] = {{1, 2, 1.5f}, {-1, 2, 1.5f}, {1, 2, -1.5f}, {-1, 2, -1.5f}};
  const btVector3 down(0.05f, -2.5f, 0);
  RayFilter filter;
  RayBatch batch;
  const std::function<void()> changes[] = {
      [] {},
      [&] { stone.getWorldTransform().setOrigin(btVector3(1.05f, 0.2f, 1.5f)); },
      [] {},
      [&] { step.setCollisionShape(&slab); },
      [&] { world.removeCollisionObject(&stone); },
      [&] {
        stone.getWorldTransform().setOrigin(btVector3(-1, 0.1f, 1.5f));
        world.addCollisionObject(&stone);
      },
      [&] { filter.minUpDot = 0.999f; },
      [] {},
  };
  for (std::size_t round = 0; round < std::size(changes); ++round) {
    changes[round]();
    for (btCollisionObject* o : {&stone, &step})
      if (o->getBroadphaseHandle()) world.updateSingleAabb(o);
    batch.Gather(world, btVector3(-2, -1, -2), btVector3(2, 2.5f, 2), filter);
    for (const btVector3& from : froms) {
      RayHit fresh, batched;
      const bool found = RaycastClosest(world, from, from + down, filter, fresh);
      ASSERT_EQ(batch.Closest(from, from + down, filter, batched), found) << "round " << round;
      EXPECT_EQ(batched.object, fresh.object) << "round " << round;
      EXPECT_EQ(batched.fraction, fresh.fraction) << "round " << round;
      EXPECT_TRUE(batched.normal == fresh.normal) << "round " << round;
    }
  }
  for (btCollisionObject* o : {&ground, &stone, &step}) world.removeCollisionObject(o);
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
