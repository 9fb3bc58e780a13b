// Trigger volumes: enter, stay and exit as the game's stations and volumes rely on them.
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace kb::test {
namespace {

class TriggerTest : public ::testing::Test {
 protected:
  PhysicsScene world;
  GameObject& zone = world.CreateBox("Zone", Vec3(0, 0, 0), Vec3(2, 2, 2), true);
  ContactProbe& zoneProbe = zone.AddComponent<ContactProbe>();

  // A kinematic ball sitting in the zone, as a walker moved by its transform would.
  GameObject& PlaceVisitor(const Vec3& at = Vec3(0.f)) {
    GameObject& ball = world.CreateSphere("Ball", at, 0.25f);
    world.AddBody(ball, 1, true);
    return ball;
  }
};

TEST_F(TriggerTest, FastBodyPassingThroughEntersOnceAndExitsOnce) {
  GameObject& ball = world.CreateSphere("Ball", Vec3(0, 0, -5), 0.25f);
  Rigidbody& body = world.AddBody(ball);
  body.SetUseGravity(false);
  body.SetVelocity(Vec3(0, 0, 40));  // 0.8 m per step through a 2 m volume
  world.Simulate(0.5f);
  EXPECT_EQ(zoneProbe.Count("enter"), 1);
  EXPECT_EQ(zoneProbe.Count("exit"), 1);
  ASSERT_FALSE(zoneProbe.events.empty());
  EXPECT_EQ(zoneProbe.events.front(), "enter Ball");
  EXPECT_EQ(zoneProbe.events.back(), "exit Ball");
}

TEST_F(TriggerTest, StaysEveryStepWhileInsideAndBothSidesHear) {
  GameObject& ball = PlaceVisitor();
  ContactProbe& ballProbe = ball.AddComponent<ContactProbe>();
  world.Simulate(0.2f);  // ten steps
  EXPECT_EQ(zoneProbe.Count("enter"), 1);
  EXPECT_EQ(zoneProbe.Count("stay"), 9);
  EXPECT_EQ(zoneProbe.Count("exit"), 0);
  EXPECT_EQ(ballProbe.Count("enter"), 1) << "the visitor hears the zone too";
  EXPECT_EQ(ballProbe.events.front(), "enter Zone");
}

TEST(TriggerEndTest, PairsEndWithExitWhenASideGoes) {
  struct Case {
    const char* what;
    std::function<void(GameObject& ball)> end;
  };
  const Case cases[] = {
      {"visitor deactivated", [](GameObject& ball) { ball.SetActive(false); }},
      {"visitor destroyed", [](GameObject& ball) { Destroy(ball); }},
      {"visitor's collider disabled", [](GameObject& ball) { ball.GetComponent<Collider>()->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhysicsScene w;
    GameObject& z = w.CreateBox("Zone", Vec3(0.f), Vec3(2.f), true);
    ContactProbe& probe = z.AddComponent<ContactProbe>();
    GameObject& ball = w.CreateSphere("Ball", Vec3(0.f), 0.25f);
    w.AddBody(ball, 1, true);
    w.Simulate(0.1f);
    c.end(ball);
    w.Simulate(0.1f);
    EXPECT_EQ(probe.Count("enter"), 1);
    EXPECT_EQ(probe.Count("exit"), 1);
    EXPECT_EQ(probe.events.back(), "exit Ball");
  }
}

TEST_F(TriggerTest, DeactivatingTheTriggerTellsTheVisitor) {
  GameObject& ball = PlaceVisitor();
  ContactProbe& ballProbe = ball.AddComponent<ContactProbe>();
  world.Simulate(0.1f);
  zone.SetActive(false);
  world.Simulate(0.1f);
  EXPECT_EQ(ballProbe.Count("exit"), 1);
  zone.SetActive(true);
  world.Simulate(0.04f);
  EXPECT_EQ(ballProbe.Count("enter"), 2) << "showing it again starts a new pair";
}

TEST_F(TriggerTest, NoEventsWithoutARigidbodyOnEitherSide) {
  world.CreateSphere("Rock", Vec3(0.f), 0.5f);                 // a static collider
  world.CreateBox("OtherZone", Vec3(0.5f, 0, 0), Vec3(1.f), true);  // a static trigger
  world.Simulate(0.2f);
  EXPECT_TRUE(zoneProbe.events.empty());
}

TEST_F(TriggerTest, TriggerAgainstTriggerCountsWhenOneHasABody) {
  GameObject& sensor = world.CreateSphere("Sensor", Vec3(0.f), 0.5f, true);
  world.AddBody(sensor, 1, true);
  world.Simulate(0.1f);
  EXPECT_EQ(zoneProbe.Count("enter"), 1);
}

TEST_F(TriggerTest, CallbackHidingTheOtherObjectIsSafeAndFinal) {
  GameObject& ball = PlaceVisitor();
  ContactProbe& ballProbe = ball.AddComponent<ContactProbe>();
  // The station's dispatch hides what arrived, inside the enter call.
  zoneProbe.onEnter = [](Collider& other) { other.gameObject().SetActive(false); };
  world.Simulate(0.2f);
  EXPECT_EQ(zoneProbe.Count("enter"), 1);
  EXPECT_EQ(zoneProbe.Count("exit"), 1);
  EXPECT_EQ(zoneProbe.Count("stay"), 0);
  EXPECT_TRUE(ballProbe.events.empty()) << "the hidden side is not called";
}

}  // namespace
}  // namespace kb::test

namespace kb::test {
namespace {

// Counts exits into a journal that outlives its scene.
class ExitCounter : public Component {
 public:
  explicit ExitCounter(int& exits) : exits_(exits) {}
  void OnTriggerExit(Collider&) override { ++exits_; }

 private:
  int& exits_;
};

TEST(TriggerUnloadTest, ReplacingTheSceneEndsPairsWithoutExitCalls) {
  int exits = 0;
  PhysicsScene w;
  GameObject& z = w.CreateBox("Zone", Vec3(0.f), Vec3(2.f), true);
  z.AddComponent<ExitCounter>(exits);
  GameObject& ball = w.CreateSphere("Ball", Vec3(0.f), 0.25f);
  w.AddBody(ball, 1, true);
  ball.AddComponent<ExitCounter>(exits);
  w.Simulate(0.1f);
  w.fixture().engine.SetBuildList({{"Next", [](Scene& s) { s.CreateGameObject("Empty"); }}});
  w.fixture().engine.LoadSceneNow(0);
  EXPECT_EQ(exits, 0);
}

}  // namespace
}  // namespace kb::test
