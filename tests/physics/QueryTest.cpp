// Ray, sphere and overlap queries: trigger filtering, layer masks and what a hit carries.
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/physics/Physics.h"

namespace kb::test {
namespace {

TEST(QueryTest, RaysSkipTriggersWhenAskedAndFilterByLayer) {
  PhysicsScene w;
  w.CreateBox("Zone", Vec3(0, 0, 5), Vec3(2.f), true);
  GameObject& wall = w.CreateBox("Wall", Vec3(0, 0, 10), Vec3(4, 4, 1));
  GameObject& fence = w.CreateBox("Fence", Vec3(0, 0, 15), Vec3(4, 4, 1));
  wall.SetLayer(8);
  fence.SetLayer(9);
  struct Case {
    const char* what;
    int mask;
    QueryTriggers triggers;
    const char* expected;  // nullptr: no hit
    float distance;
  };
  const Case cases[] = {
      {"triggers count by default", Layers::kAll, QueryTriggers::Collide, "Zone", 4},
      {"triggers skipped", Layers::kAll, QueryTriggers::Ignore, "Wall", 9.5f},
      {"only the fence's layer", Layers::Mask(9), QueryTriggers::Collide, "Fence", 14.5f},
      {"a layer nothing is on", Layers::Mask(12), QueryTriggers::Collide, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    const bool found = w.physics().Raycast(Vec3(0.f), Vec3(0, 0, 1), hit, 100, c.mask, c.triggers);
    ASSERT_EQ(found, c.expected != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.gameObject()->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
  }
  // Every collider on the ray, nearest first; a short ray stops short.
  const auto all = w.physics().RaycastAll(Vec3(0.f), Vec3(0, 0, 1), 100);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2].gameObject()->name(), "Fence");
  RaycastHit hit;
  EXPECT_FALSE(w.physics().Raycast(Vec3(0.f), Vec3(0, 0, 1), hit, 3));
  EXPECT_TRUE(w.physics().Linecast(Vec3(0, 0, 8), Vec3(0, 0, 12), hit));
  EXPECT_EQ(hit.gameObject()->name(), "Wall");
}

// A fan of rays cast together answers each ray as Raycast does: walls near and far, a
// trigger, a ray too short to reach anything, one of no length, the caster's own body.
TEST(QueryTest, AFanOfRaysAnswersEachAsARayAlone) {
  PhysicsScene w;
  w.CreateBox("Zone", Vec3(0, 0, 5), Vec3(2.f), true);
  w.CreateBox("Wall", Vec3(0, 0, 12), Vec3(8, 4, 1));
  w.CreateBox("Shed", Vec3(9, 0, 3), Vec3(2, 3, 6));
  w.CreateSphere("Post", Vec3(-6, 0, 6), 0.5f);
  GameObject& car = w.CreateBox("Car", Vec3(0.f), Vec3(2, 1, 4));
  Rigidbody& body = w.AddBody(car, 1000, true);
  FanRay fan[7];
  const Vec3 directions[] = {{0, 0, 1}, {0.4f, 0, 1}, {-0.4f, 0, 1}, {1, 0, 0}, {-1, 0, 1}, {0, 0, -1}, {0, 0, 1}};
  const float lengths[] = {20, 20, 20, 20, 20, 3, 0};
  for (int i = 0; i < 7; ++i) fan[i] = {directions[i], lengths[i], false, {}};
  for (const QueryTriggers triggers : {QueryTriggers::Ignore, QueryTriggers::Collide}) {
    w.physics().RaycastFan(Vec3(0.f), fan, Layers::kAll, triggers, &body);
    int found = 0;
    for (int i = 0; i < 7; ++i) {
      SCOPED_TRACE(i);
      RaycastHit alone;
      ASSERT_EQ(fan[i].found, w.physics().Raycast(Vec3(0.f), directions[i], alone, lengths[i], Layers::kAll, triggers, &body));
      if (!fan[i].found) continue;
      ++found;
      EXPECT_EQ(fan[i].hit.collider, alone.collider);
      EXPECT_EQ(fan[i].hit.distance, alone.distance);
      EXPECT_EQ(fan[i].hit.point, alone.point);
    }
    EXPECT_EQ(found, 3) << "the wall or the zone ahead, the shed to the right, the post ahead left";
    EXPECT_EQ(fan[0].hit.gameObject()->name(), triggers == QueryTriggers::Collide ? "Zone" : "Wall");
  }
}

TEST(QueryTest, SphereCastFindsTheWallARayMissesThroughAGap) {
  PhysicsScene w;
  // Two wall halves with a 0.2 m gap at x = 0.
  w.CreateBox("Left", Vec3(-1.1f, 0, 10), Vec3(2, 3, 0.5f));
  w.CreateBox("Right", Vec3(1.1f, 0, 10), Vec3(2, 3, 0.5f));
  RaycastHit hit;
  EXPECT_FALSE(w.physics().Raycast(Vec3(0.f), Vec3(0, 0, 1), hit, 50));
  ASSERT_TRUE(w.physics().SphereCast(Vec3(0.f), 0.5f, Vec3(0, 0, 1), hit, 50));
  EXPECT_NEAR(hit.point.z, 9.75f, 0.05f);
  EXPECT_NEAR(hit.distance, 9.75f - std::sqrt(0.5f * 0.5f - 0.1f * 0.1f), 0.05f);
  EXPECT_EQ(w.physics().SphereCastAll(Vec3(0.f), 0.5f, Vec3(0, 0, 1), 50).size(), 2u);
}

TEST(QueryTest, OverlapsAndHitsNameTheColliderAndItsBody) {
  PhysicsScene w;
  GameObject& cart = w.scene().CreateGameObject("Cart");
  cart.transform().SetPosition(Vec3(0, 5, 0));
  Rigidbody& body = w.AddBody(cart, 10, true);
  // A compound: the child's collider has no body of its own and moves with the cart.
  GameObject& bumper = w.scene().CreateGameObject("Bumper", &cart.transform());
  bumper.transform().SetLocalPosition(Vec3(0, 0, 2));
  auto& box = bumper.AddComponent<BoxCollider>();
  box.SetSize(Vec3(2, 1, 0.5f));
  w.CreateSphere("Ball", Vec3(10, 0, 0), 1);
  w.CreateBox("Wall", Vec3(0, 5, -5), Vec3(4, 4, 1));

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, 10), Vec3(0, 0, -1), hit));
  EXPECT_EQ(hit.collider, &box);
  EXPECT_EQ(hit.rigidbody, &body);
  EXPECT_EQ(hit.gameObject(), &bumper);
  EXPECT_NEAR(hit.point.z, 2.25f, 1e-3f);
  // Cast from the cart, the ray passes through the cart's own parts to what lies beyond.
  ASSERT_TRUE(w.physics().Raycast(Vec3(0, 5, 10), Vec3(0, 0, -1), hit, kInfinity, Layers::kAll,
                                  QueryTriggers::Collide, &body));
  EXPECT_EQ(hit.gameObject()->name(), "Wall");
  EXPECT_NEAR(hit.distance, 14.5f, 1e-3f);

  const auto near = w.physics().OverlapSphere(Vec3(10, 1.5f, 0), 1);
  ASSERT_EQ(near.size(), 1u);
  EXPECT_EQ(near[0]->gameObject().name(), "Ball");
  EXPECT_TRUE(w.physics().OverlapSphere(Vec3(10, 3, 0), 0.5f).empty());

  // The broad-phase box test offers each collider near the box, a compound's parts one by one.
  const auto names = [](const char* name) { return [name](const Collider& c) { return c.gameObject().name() == name; }; };
  EXPECT_TRUE(w.physics().AnyColliderInBox(Vec3(-1, 4, 1), Vec3(1, 6, 3), names("Bumper")));
  EXPECT_FALSE(w.physics().AnyColliderInBox(Vec3(-1, 4, 1), Vec3(1, 6, 3), names("Ball")));
  EXPECT_TRUE(w.physics().AnyColliderInBox(Vec3(8, -1, -1), Vec3(12, 1, 1), names("Ball")));
  EXPECT_FALSE(w.physics().AnyColliderInBox(Vec3(20, 20, 20), Vec3(21, 21, 21), [](const Collider&) { return true; }));
}

}  // namespace
}  // namespace kb::test
