// The autopilot drives the bus to each station in turn, round a building, and rolls into
// each station's volume slowly.
#include <gtest/gtest.h>

#include "content/Autopilot.h"
#include "content/vehicles/CityBus.h"
#include "kb_testing/EngineFixture.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavMeshArea.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/Colliders.h"
#include "vehicle/Tolv_CarControllerV3.h"

namespace kb {
namespace {

// Notes when and how fast the bus first comes in.
class StationProbe final : public Component {
 public:
  // Must be set before the first physics step, because the trigger callback reads the speed
  // through it.
  Tolv_CarControllerV3* bus = nullptr;
  // Negative means the bus has not come in yet; the wait loop and the checks rely on that.
  double reachedAt = -1.0;
  float speed = 0.f;
  void OnTriggerEnter(Collider& other) override {
    // Only the first entry counts, so a second collider of the bus or a later return can't
    // overwrite the time and speed.
    if (reachedAt < 0.0 && other.CompareTag("Player")) {
      reachedAt = Time::timeAsDouble();
      speed = bus->state.speed;
    }
  }
};

TEST(Autopilot, DrivesToEachStationInTurnAndRollsInSlowly) {
  testing::EngineFixture fx;
  fx.engine.AddSystem<InputSystem>();
  Input::Reset();
  // Filled while the scene loads. The scene owns the probes, so these pointers hold only while the
  // fixture keeps it.
  std::vector<StationProbe*> stations;
  fx.Load([&](Scene& scene) {
    GameObject& floor = scene.CreateGameObject("Floor");
    floor.transform().SetPosition({0.f, -0.5f, 0.f});
    floor.AddComponent<BoxCollider>().SetSize({200.f, 1.f, 200.f});
    floor.AddComponent<NavMeshArea>();
    // A block between the first station and the second.
    GameObject& block = scene.CreateGameObject("Block");
    block.transform().SetPosition({40.f, 5.f, 60.f});
    // Covers x 25 to 55 and z 45 to 75, so the straight line between the stations at z 60 runs
    // through it and the bus has to go round.
    block.AddComponent<BoxCollider>().SetSize({30.f, 10.f, 30.f});
    scene.CreateGameObject("NavMesh").AddComponent<NavMeshSurface>();

    const content::CityBus bus = content::BuildCityBus(scene, Vec3(0.f), 0.f);
    const std::vector<Vec3> at{{0.f, 1.f, 60.f}, {80.f, 1.f, 60.f}};
    // Each brake zone below is centred 20 m short of its station, on the side the bus is expected
    // to come from.
    content::AutopilotRoute route;
    for (const Vec3& p : at) {
      GameObject& station = scene.CreateGameObject("Station");
      station.transform().SetPosition(p);
      auto& volume = station.AddComponent<BoxCollider>();
      volume.SetSize({6.f, 4.f, 14.f});
      volume.SetTrigger(true);
      auto& probe = station.AddComponent<StationProbe>();
      probe.bus = bus.controller;
      stations.push_back(&probe);
      route.points.push_back({p, false});
    }
    // Slow before each station, the way each level's plan does.
    route.brakeZones = {{{0.f, 40.f}, 14.f, 15.f}, {{60.f, 60.f}, 14.f, 15.f}};
    content::EngageAutopilot(scene, *bus.root, route);
  });
  // Gives up after 7200 frames, so a stuck bus ends in a failed check and not in an endless loop.
  for (int i = 0; i < 120 * 60 && stations.back()->reachedAt < 0.0; ++i) fx.Frames(1);

  // These two must stop the test: a probe that was never reached keeps speed 0 and would pass the
  // speed check below.
  ASSERT_GT(stations[0]->reachedAt, 0.0) << "never reached the first station";
  ASSERT_GT(stations[1]->reachedAt, 0.0) << "never reached the second station";
  EXPECT_LT(stations[0]->reachedAt, stations[1]->reachedAt);
  for (const StationProbe* s : stations) EXPECT_LT(s->speed, 20.f) << "came in too fast to be held";
}

}  // namespace
}  // namespace kb
