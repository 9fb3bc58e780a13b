// The AI driver on the city bus: its set-up errors, the obstacle rays against real walls,
// getting unstuck, brake zones, waypoint laps and chasing a moving target on a mesh.
#include <gtest/gtest.h>

#include <functional>

#include "content/vehicles/CityBus.h"
#include "kb_testing/EngineFixture.h"
#include "kb_testing/LogCheck.h"
#include "ai/Tolv_AIBrakeZone.h"
#include "ai/Tolv_AICarController.h"
#include "ai/Tolv_AIWaypointsContainer.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavMeshArea.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/Tolv_CarControllerV3.h"

namespace kb {
namespace {

using AIType = Tolv_AICarController::AIType;

// The city bus at the origin facing +z on a floor, with an AI driver whose fields `setUp`
// fills in while the scene is built (so its Awake sees them). A navigable floor carries a
// navigation mesh; keep it small then.
struct AiBus {
  explicit AiBus(const std::function<void(Scene&, Tolv_AICarController&)>& setUp, float floorSize = 400.f,
                 bool navigable = false) {
    fx.engine.AddSystem<InputSystem>();
    Input::Reset();
    fx.Load([&](Scene& scene) {
      GameObject& floor = scene.CreateGameObject("Floor");
      floor.transform().SetPosition({0.f, -0.5f, 0.f});
      floor.AddComponent<BoxCollider>().SetSize({floorSize, 1.f, floorSize});
      if (navigable) {
        floor.AddComponent<NavMeshArea>();
        scene.CreateGameObject("NavMesh").AddComponent<NavMeshSurface>();
      }
      bus = content::BuildCityBus(scene, Vec3(0.f), 0.f);
      ai = &bus.root->AddComponent<Tolv_AICarController>();
      setUp(scene, *ai);
    });
  }
  Tolv_CarControllerV3& car() { return *bus.controller; }
  Vec3 position() { return bus.root->transform().position(); }

  testing::EngineFixture fx{1.f / 60.f};
  content::CityBus bus;
  Tolv_AICarController* ai = nullptr;
};

GameObject& Waypoint(Scene& scene, Tolv_AIWaypointsContainer& container, Vec3 at) {
  GameObject& point = scene.CreateGameObject("Waypoint", &container.transform());
  point.transform().SetPosition(at);
  container.waypoints.push_back(&point);
  return point;
}

Tolv_AIWaypointsContainer& Waypoints(Scene& scene, std::vector<Vec3> at) {
  auto& container = scene.CreateGameObject("Waypoints").AddComponent<Tolv_AIWaypointsContainer>();
  for (const Vec3& p : at) Waypoint(scene, container, p);
  return container;
}

GameObject& Wall(Scene& scene, Vec3 centre, Vec3 size) {
  GameObject& wall = scene.CreateGameObject("Wall");
  wall.transform().SetPosition(centre);
  wall.AddComponent<BoxCollider>().SetSize(size);
  return wall;
}

TEST(AiCarController, SetUpErrorsAreLoggedAtTheFirstStepAndLeaveTheVehicleAlone) {
  testing::ExpectErrors({"Waypoints Container Couldn't Found!", "Waypoints Container Doesn't Have Any Waypoints!",
                         "Target Chase Couldn't Found!"});
  struct Row {
    const char* error;
    std::function<void(Scene&, Tolv_AICarController&)> setUp;
  } rows[] = {
      {"Waypoints Container Couldn't Found!", [](Scene&, Tolv_AICarController&) {}},
      {"Waypoints Container Doesn't Have Any Waypoints!",
       [](Scene& scene, Tolv_AICarController&) { Waypoints(scene, {}); }},
      {"Target Chase Couldn't Found!",
       [](Scene& scene, Tolv_AICarController& ai) {
         Waypoints(scene, {{0.f, 0.f, 100.f}});
         ai._AIType = AIType::ChasePlayer;
       }},
  };
  for (const Row& row : rows) {
    Log::Capture log;
    AiBus b(row.setUp);
    EXPECT_TRUE(log.errors().empty()) << row.error;
    // Marker inputs: nothing may overwrite them.
    b.car().inputs.gasInput = 0.3f;
    b.car().inputs.steerInput = 0.2f;
    b.fx.Seconds(1.0);
    EXPECT_EQ(log.errors(), std::vector<std::string>{row.error});
    EXPECT_FALSE(b.ai->enabled()) << row.error;
    EXPECT_EQ(b.car().inputs.gasInput, 0.3f) << row.error;
    EXPECT_EQ(b.car().inputs.steerInput, 0.2f) << row.error;
    EXPECT_TRUE(b.car().AIController);
  }
}

TEST(AiCarController, ObstacleRaysSeeWallsAheadButNotTheVehicleItself) {
  // A thin wall across the bus's path, `ahead` m in front of its centre (the rays' start),
  // spanning x from `left` to `right`. The tight rays at ±7° meet the wall's face at
  // ahead / cos 7°; the wide ones (±25°) pass outside it.
  struct Row {
    const char* what;
    float left, right, ahead;
    float rayInput;
    bool ignore;
  } rows[] = {
      {"both tight rays at half length cancel", -1.5f, 1.5f, 9.9255f, 0.f, false},
      {"only the tight right ray, at half length", 0.3f, 2.5f, 9.9255f, -0.5f, false},
      {"only the tight right ray, at a quarter", 0.3f, 1.4f, 4.9627f, -0.75f, true},
      {"nothing in range", -1.5f, 1.5f, 30.f, 0.f, false},
  };
  for (const Row& row : rows) {
    AiBus b([&](Scene& scene, Tolv_AICarController&) {
      Waypoints(scene, {{0.f, 0.f, 200.f}});
      Wall(scene, {(row.left + row.right) * 0.5f, 1.f, row.ahead + 0.1f}, {row.right - row.left, 2.f, 0.2f});
    });
    b.fx.Frames(2);  // the first physics step
    EXPECT_NEAR(b.ai->rayInput, row.rayInput, 0.01f) << row.what;
    EXPECT_EQ(b.ai->ignoreWaypointNow, row.ignore) << row.what;
  }
}

TEST(AiCarController, HeldAgainstAWallItReversesAfterTwoSecondsAndDrivesOnAtFour) {
  // Walls just clear of both bumpers: whichever way it drives, it stays below 5 km/h.
  AiBus b([](Scene& scene, Tolv_AICarController&) {
    Waypoints(scene, {{0.f, 0.f, 300.f}});
    Wall(scene, {0.f, 1.5f, 6.35f}, {6.f, 3.f, 0.3f});
    Wall(scene, {0.f, 1.5f, -6.35f}, {6.f, 3.f, 0.3f});
  });
  // The stuck clock starts with the engine, a second in: waiting for it is not being stuck.
  struct Row {
    double at;  // s since the start
    int direction;
  } rows[] = {{0.9, 1}, {2.9, 1}, {3.1, -1}, {4.9, -1}, {5.1, 1}, {6.9, 1}, {7.1, -1}};
  double now = 0.0;
  for (const Row& row : rows) {
    b.fx.Seconds(row.at - now);
    now = row.at;
    EXPECT_EQ(b.car().state.direction, row.direction) << "at " << row.at << " s";
    EXPECT_LT(b.car().state.speed, 5.f) << "at " << row.at << " s";
  }
}

TEST(AiCarController, HeldStillByAStationItIdlesThenDrivesOnForwardWhenLetGo) {
  AiBus b([](Scene& scene, Tolv_AICarController&) { Waypoints(scene, {{0.f, 0.f, 300.f}}); });
  auto* body = b.bus.root->GetComponent<Rigidbody>();
  body->SetKinematic(true);
  b.fx.Seconds(5.0);
  EXPECT_EQ(b.ai->stuckTime, 0.f);
  // Idle sits a little under the engine's lowest working speed (its idle throttle fades there).
  const float idle = b.car().engine.minEngineRPM;
  EXPECT_GT(b.car().state.engineRPM, 0.6f * idle) << "the engine runs";
  EXPECT_LT(b.car().state.engineRPM, idle) << "and idles, not revving against the hold";
  body->SetKinematic(false);
  b.fx.Seconds(1.0);
  EXPECT_EQ(b.car().state.direction, 1);
  EXPECT_GT(b.position().z, 0.f) << "backed away after the hold";
}

TEST(AiCarController, BrakeZoneSetsTheTargetSpeedWhileTheVehicleIsInside) {
  GameObject* zone = nullptr;
  AiBus b([&](Scene& scene, Tolv_AICarController&) {
    Waypoints(scene, {{0.f, 0.f, 300.f}});
    zone = &scene.CreateGameObject("Brake Zone");
    auto& volume = zone->AddComponent<BoxCollider>();
    volume.SetSize({10.f, 4.f, 30.f});
    volume.SetTrigger(true);
    zone->AddComponent<Tolv_AIBrakeZone>().targetSpeed = 30.f;
  });
  b.fx.Frames(2);
  EXPECT_TRUE(b.ai->inBrakeZone);
  EXPECT_EQ(b.ai->brakeZoneSpeed, 30.f);
  zone->SetActive(false);
  b.fx.Frames(2);
  EXPECT_FALSE(b.ai->inBrakeZone);
  EXPECT_EQ(b.ai->brakeZoneSpeed, 0.f);
}

TEST(AiCarController, ABrakeZoneHoldsUntilTheLastOfTheBusIsOut) {
  GameObject* zone = nullptr;
  AiBus b([&](Scene& scene, Tolv_AICarController&) {
    Waypoints(scene, {{0.f, 0.f, 300.f}});
    zone = &scene.CreateGameObject("Brake Zone");
    auto& volume = zone->AddComponent<BoxCollider>();
    volume.SetSize({10.f, 6.f, 4.f});
    volume.SetTrigger(true);
    zone->AddComponent<Tolv_AIBrakeZone>().targetSpeed = 30.f;
  });
  // Over the bus's front: the front bumper and the hull's nose are inside.
  const float nose = b.bus.root->scene().Find("Front Bumper")->transform().position().z;
  zone->transform().SetPosition({0.f, 0.f, nose - 1.f});
  b.fx.Frames(2);
  ASSERT_TRUE(b.ai->inBrakeZone);
  // Back along the hull: the bumper is out, the hull still in.
  zone->transform().SetPosition({0.f, 0.f, nose - 2.5f});
  b.fx.Frames(2);
  EXPECT_TRUE(b.ai->inBrakeZone) << "the bumper's exit alone must not end the zone";
  EXPECT_EQ(b.ai->brakeZoneSpeed, 30.f);
  zone->transform().SetPosition({0.f, 0.f, 100.f});
  b.fx.Frames(2);
  EXPECT_FALSE(b.ai->inBrakeZone);
}

TEST(AiCarController, PassingTheLastOfEightWaypointsStartsTheNextLap) {
  AiBus b([](Scene& scene, Tolv_AICarController& ai) {
    std::vector<Vec3> points;
    for (int i = 0; i < 7; ++i) points.push_back({500.f, 0.f, 100.f * static_cast<float>(i)});
    points.push_back({0.f, 0.f, 20.f});  // the eighth, within the pass radius
    ai.waypointsContainer = &Waypoints(scene, points);
    ai.currentWaypoint = 7;
  });
  b.fx.Frames(2);  // the first physics step
  EXPECT_EQ(b.ai->currentWaypoint, 0);
  EXPECT_EQ(b.ai->lap, 1);
  EXPECT_EQ(b.ai->totalWaypointPassed, 1);
  b.fx.Frames(30);
  EXPECT_EQ(b.ai->currentWaypoint, 0) << "waypoint 0 is far away";
}

TEST(AiCarController, ChasePlayerFollowsAMovingTarget) {
  GameObject* target = nullptr;
  AiBus b(
      [&](Scene& scene, Tolv_AICarController& ai) {
        target = &scene.CreateGameObject("Target");
        target->transform().SetPosition({30.f, 0.f, 40.f});
        ai._AIType = AIType::ChasePlayer;
        ai.targetChase = target;
        ai.limitSpeed = true;
        ai.maximumSpeed = 40.f;
      },
      240.f, true);
  // The target drives a 60 m circle round the middle at 18 km/h.
  float nearest = 1e9f;
  double t = 0.0;
  float travelled = 0.f;
  Vec3 last = b.position();
  for (; t < 60.0; t += b.fx.frameSeconds()) {
    const float angle = static_cast<float>(t) * 5.f / 60.f;
    target->transform().SetPosition({60.f * std::cos(angle) - 30.f, 0.f, 60.f * std::sin(angle)});
    b.fx.Frames(1);
    travelled += glm::length(b.position() - last);
    last = b.position();
    if (t > 20.0) nearest = std::min(nearest, glm::length(b.position() - target->transform().position()));
  }
  EXPECT_GT(travelled, 200.f);
  EXPECT_LT(nearest, 10.f) << "it kept up with the target and came close";
  EXPECT_LT(glm::length(b.position() - target->transform().position()), 60.f) << "and stayed with it";
}

}  // namespace
}  // namespace kb
