// Trigger volumes: enter, stay and exit as the game's stations and volumes rely on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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

namespace kb::test {
namespace {

// Notes every enter and exit an object hears, with the step it came in.
class StepJournal : public Component {
 public:
  StepJournal(std::vector<std::string>& journal, const int& step) : journal_(journal), step_(step) {}
  void OnTriggerEnter(Collider& other) override { Note("enter", other); }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }

 private:
  void Note(const char* what, const Collider& other) {
    journal_.push_back(std::to_string(step_) + " " + gameObject().name() + " " + what + " " + other.gameObject().name());
  }
  std::vector<std::string>& journal_;
  const int& step_;
};

// A bus-like body (a hull with a bumper, seat volumes inside it) drives along a bend
// through a station, a turned brake zone and past a waiting walker. Every enter and exit
// comes in the step the shapes begin or stop overlapping: the walker leaves the seat it
// passed through in the step it comes out, not a step late on a stale contact point.
TEST(TriggerDriveTest, ADriveThroughAStationAndABrakeZoneKeepsEveryStep) {
  PhysicsScene w;
  std::vector<std::string> journal;
  int step = 0;
  GameObject& bus = w.CreateBox("Bus", Vec3(0.f), Vec3(2.5f, 3.f, 12.f));
  w.AddBody(bus, 1.f, true);
  GameObject& bumper = w.scene().CreateGameObject("Bumper", &bus.transform());
  bumper.transform().SetLocalPosition({0.f, -1.f, 6.1f});
  bumper.AddComponent<BoxCollider>().SetSize({2.6f, 0.4f, 0.2f});
  GameObject& seats = w.scene().CreateGameObject("Seats", &bus.transform());
  for (const float z : {-3.f, 0.5f, 4.f}) {
    auto& seat = seats.AddComponent<BoxCollider>();
    seat.SetTrigger(true);
    seat.SetCenter({0.8f, 0.f, z});
    seat.SetSize({0.4f, 1.2f, 0.45f});
  }
  GameObject& station = w.CreateBox("Station", Vec3(4.f, 0.f, 20.f), Vec3(6.f, 4.f, 8.f), true);
  GameObject& zone = w.CreateBox("Zone", Vec3(9.f, 0.f, 38.f), Vec3(9.f, 4.f, 9.f), true);
  zone.transform().SetRotation(Euler(0.f, 30.f, 0.f));
  GameObject& walker = w.CreateSphere("Walker", Vec3(15.1f, 0.5f, 50.f), 0.2f, true);
  w.AddBody(walker, 1.f, true);
  for (GameObject* listener : {&bus, &seats, &station, &zone, &walker}) listener->AddComponent<StepJournal>(journal, step);

  for (step = 0; step < 260; ++step) {
    // 12.5 m/s along a bend to the right, x = 0.004 z^2, facing along it.
    const float along = 0.25f * float(step);
    const float heading = glm::degrees(std::atan(0.008f * along));
    bus.transform().SetPositionAndRotation({0.004f * along * along, 0.f, along - 10.f}, Euler(0.f, heading, 0.f));
    w.Step();
  }
  // Pairs that begin or end in the same step come in the order of their colliders in
  // memory, which is no part of the answer: sort each step's calls.
  std::stable_sort(journal.begin(), journal.end(), [](const std::string& a, const std::string& b) {
    return std::make_pair(std::stoi(a), a) < std::make_pair(std::stoi(b), b);
  });
  const std::vector<std::string> expected{
      "79 Bus enter Station",
      "79 Station enter Bumper",
      "80 Bus enter Station",
      "80 Station enter Bus",
      "88 Bus enter Station",
      "88 Seats enter Station",
      "88 Station enter Seats",
      "102 Bus enter Station",
      "102 Seats enter Station",
      "102 Station enter Seats",
      "114 Bus exit Station",
      "114 Station exit Bumper",
      "116 Bus enter Station",
      "116 Seats enter Station",
      "116 Station enter Seats",
      "123 Bus exit Station",
      "123 Seats exit Station",
      "123 Station exit Seats",
      "136 Bus exit Station",
      "136 Seats exit Station",
      "136 Station exit Seats",
      "150 Bus enter Zone",
      "150 Bus exit Station",
      "150 Seats exit Station",
      "150 Station exit Seats",
      "150 Zone enter Bumper",
      "151 Bus enter Zone",
      "151 Zone enter Bus",
      "158 Bus enter Zone",
      "158 Seats enter Zone",
      "158 Zone enter Seats",
      "161 Bus exit Station",
      "161 Station exit Bus",
      "171 Bus enter Zone",
      "171 Seats enter Zone",
      "171 Zone enter Seats",
      "185 Bus enter Zone",
      "185 Seats enter Zone",
      "185 Zone enter Seats",
      "188 Bus exit Zone",
      "188 Zone exit Bumper",
      "195 Bus exit Zone",
      "195 Seats exit Zone",
      "195 Zone exit Seats",
      "208 Bus exit Zone",
      "208 Seats exit Zone",
      "208 Zone exit Seats",
      "219 Bus enter Walker",
      "219 Walker enter Bus",
      "221 Bus exit Zone",
      "221 Seats exit Zone",
      "221 Zone exit Seats",
      "225 Bus enter Walker",
      "225 Seats enter Walker",
      "225 Walker enter Seats",
      "229 Bus exit Walker",
      "229 Seats exit Walker",
      "229 Walker exit Seats",
      "231 Bus exit Zone",
      "231 Zone exit Bus",
      "238 Bus enter Walker",
      "238 Seats enter Walker",
      "238 Walker enter Seats",
      "241 Bus exit Walker",
      "241 Seats exit Walker",
      "241 Walker exit Seats",
      "251 Bus enter Walker",
      "251 Seats enter Walker",
      "251 Walker enter Seats",
      "254 Bus exit Walker",
      "254 Seats exit Walker",
      "254 Walker exit Seats",
  };
  EXPECT_EQ(journal, expected);
}

}  // namespace
}  // namespace kb::test
