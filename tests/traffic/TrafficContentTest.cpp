// The traffic and farm work the levels are built with: the lane loops, the committed traffic
// going round them for good, wheels rolling with the distance, and the harvester cutting
// its field.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <glm/geometric.hpp>

#include "ai/Crop.h"
#include "ai/NewTraffic.h"
#include "content/traffic/Farm.h"
#include "content/traffic/LaneLoop.h"
#include "content/traffic/Traffic.h"
#include "kb_testing/EngineFixture.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/model/Model.h"
#include "platform/nav/NavMeshArea.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/paths/PathFollower.h"
#include "platform/paths/WaypointPath.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Terrain.h"

namespace kb {
namespace {

using content::LaneLoop;
using content::LaneShape;

float HeadingOf(const Vec2& d) { return std::atan2(d.x, d.y) * Mathf::Rad2Deg; }

float TurnBetween(const Vec2& a, const Vec2& b) {
  float turn = HeadingOf(b) - HeadingOf(a);
  while (turn > 180.f) turn -= 360.f;
  while (turn < -180.f) turn += 360.f;
  return turn;
}

TEST(LaneLoop, KeepsRightOfTheCentreLineAndTurnsGradually) {
  // A 100 m block driven clockwise (north, east, south, west): the right-hand lane is inside.
  const std::vector<Vec2> block{{0, 0}, {0, 100}, {100, 100}, {100, 0}};
  const std::vector<Vec2> lane = LaneLoop(block, {3.5f, 6.f, 6});
  ASSERT_EQ(lane.size(), 24u);
  EXPECT_NEAR(glm::distance(lane.front(), Vec2(9.5f, 3.5f)), 0.f, 1e-4f) << "starts where the first turn begins";
  for (const Vec2& p : lane) {
    EXPECT_GE(std::min({p.x, p.y, 100.f - p.x, 100.f - p.y}), 3.5f - 1e-3f) << p.x << ", " << p.y;
  }
  float turned = 0.f;
  for (std::size_t i = 0; i < lane.size(); ++i) {
    const Vec2 a = lane[(i + 1) % lane.size()] - lane[i];
    const Vec2 b = lane[(i + 2) % lane.size()] - lane[(i + 1) % lane.size()];
    const float turn = TurnBetween(a, b);
    EXPECT_GE(turn, -1e-3f) << "every turn of a clockwise loop is to the right";
    EXPECT_LE(turn, 25.f) << "no corner taken at once, point " << i;
    turned += turn;
  }
  EXPECT_NEAR(turned, 360.f, 0.1f);
}

TEST(LaneLoop, ShortLegsShrinkTheTurnAndTooFewCornersMakeNone) {
  const std::vector<Vec2> narrow{{0, 0}, {0, 100}, {4, 100}, {4, 0}};
  const std::vector<Vec2> lane = LaneLoop(narrow, {1.f, 6.f, 4});
  ASSERT_EQ(lane.size(), 16u);
  for (std::size_t i = 0; i + 1 < lane.size(); i += 4)
    EXPECT_LE(glm::distance(lane[i], lane[i + 3]), 2.f * std::sqrt(2.f) + 1e-3f) << "at most half the 4 m leg";
  EXPECT_TRUE(LaneLoop({{0, 0}, {0, 10}}, LaneShape{}).empty());
}

// Distance from `p` to the closed polyline through `points`.
float DistanceToLoop(const Vec3& p, const WaypointPath& path) {
  float best = 1e9f;
  const Vec2 q{p.x, p.z};
  for (std::size_t i = 0; i < path.count(); ++i) {
    const Vec3 a3 = path.Point(i), b3 = path.Point((i + 1) % path.count());
    const Vec2 a{a3.x, a3.z}, b{b3.x, b3.z};
    const float t = std::clamp(glm::dot(q - a, b - a) / std::max(glm::dot(b - a, b - a), 1e-6f), 0.f, 1.f);
    best = std::min(best, glm::distance(q, a + t * (b - a)));
  }
  return best;
}

// Each map's committed traffic, started the way the route controller starts it, goes on
// round its loops in its lane with no bus about: queued behind each other at first, then
// spread out, never stuck for good.
TEST(CommittedTraffic, DrivesRoundItsLoopsForGood) {
  for (const int level : {1, 12}) {
    testing::EngineFixture fx(1.f / 30.f);
    std::vector<Ref<GameObject>> vehicles;
    fx.Load([&](Scene& scene) { vehicles = content::BuildTraffic(scene, level); });
    GameObject* manager = GameObject::FindWithTag("PathManager");
    ASSERT_NE(manager, nullptr) << level;
    ASSERT_EQ(manager->transform().childCount(), 2u) << level;
    ASSERT_GE(vehicles.size(), 6u) << level;
    WaypointPath* paths[] = {manager->transform().GetChild(0).gameObject().GetComponent<WaypointPath>(),
                             manager->transform().GetChild(1).gameObject().GetComponent<WaypointPath>()};
    std::set<std::string> models;
    std::vector<PathFollower*> followers;
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
      GameObject& vehicle = *vehicles[i];
      EXPECT_TRUE(vehicle.CompareTag("Traffic"));
      EXPECT_TRUE(vehicle.GetComponent<Rigidbody>()->isKinematic());
      const NewTraffic* volume = vehicle.GetComponentInChildren<NewTraffic>();
      ASSERT_NE(volume, nullptr);
      EXPECT_TRUE(volume->GetComponent<BoxCollider>()->isTrigger());
      EXPECT_GT(volume->transform().localPosition().z, 0.f) << "the volume is ahead";
      EXPECT_NE(volume->hornSound.get().clip, nullptr);
      for (const auto& model : {"car", "van", "truck"})
        if (FindInChildren(vehicle.transform(), model)) models.insert(model);
      auto* follower = vehicle.GetComponent<PathFollower>();
      follower->path = paths[i < 4 ? 0 : 1];
      follower->StartMoving();
      followers.push_back(follower);
    }
    EXPECT_EQ(models.size(), 3u) << "cars, vans and trucks";
    for (int second = 0; second < 120; ++second) {
      fx.Seconds(1.0);
      if (second < 20) continue;  // the queues drive up to their paths first
      for (std::size_t i = 0; i < followers.size(); ++i)
        ASSERT_LT(DistanceToLoop(followers[i]->position(), *paths[i < 4 ? 0 : 1]), 0.3f)
            << "level " << level << " vehicle " << i << " left its lane at " << second << " s";
    }
    for (std::size_t i = 0; i < followers.size(); ++i)
      EXPECT_GT(followers[i]->distanceTravelled(), 400.f) << "level " << level << " vehicle " << i;
  }
}

// The countryside's loops run over hills: laid out at the flat roads' height, the cars would
// drive through a rise instead of over it.
TEST(CommittedTraffic, OffRoadTrafficRidesOverTheHills) {
  testing::EngineFixture fx(1.f / 30.f);
  const Terrain* hills = nullptr;
  std::vector<Ref<GameObject>> vehicles;
  fx.Load([&](Scene& scene) {
    GameObject& ground = scene.CreateGameObject("Ground");
    auto data = std::make_shared<TerrainData>();
    data->heightmapResolution = 3;  // a 12 m hill in the middle of the loops, 3 m up at the edges
    data->size = {300.f, 12.f, 350.f};
    data->heights = {0.25f, 0.5f, 0.25f, 0.5f, 1.f, 0.5f, 0.25f, 0.5f, 0.25f};
    ground.transform().SetPosition({225.f, 0.f, -225.f});
    auto& terrain = ground.AddComponent<Terrain>();
    terrain.terrainData = data;
    hills = &terrain;
    vehicles = content::BuildTraffic(scene, 12, nullptr, hills);
  });
  GameObject* manager = GameObject::FindWithTag("PathManager");
  ASSERT_NE(manager, nullptr);
  ASSERT_GE(vehicles.size(), 6u);
  std::vector<PathFollower*> followers;
  for (std::size_t i = 0; i < vehicles.size(); ++i) {
    auto* follower = vehicles[i]->GetComponent<PathFollower>();
    follower->path = manager->transform().GetChild(i < 4 ? 0 : 1).gameObject().GetComponent<WaypointPath>();
    follower->StartMoving();
    followers.push_back(follower);
  }
  for (int second = 0; second < 60; ++second) {
    fx.Seconds(1.0);
    for (std::size_t i = 0; i < followers.size(); ++i) {
      const Vec3 at = vehicles[i]->transform().position();
      ASSERT_NEAR(at.y, hills->SampleHeight(at), 0.25f) << "vehicle " << i << " at " << second << " s";
    }
  }
}

// The wheels turn for the looks, so only where frames are drawn: a stand-in display here.
TEST(CommittedTraffic, WheelsTurnWithTheDistanceRolled) {
  testing::EngineFixture fx;
  fx.DrawFrames();
  GameObject* car = nullptr;
  fx.Load([&](Scene& scene) {
    car = &content::BuildTrafficVehicle(scene, {"traffic/car", {1.8f, 1.5f, 4.5f}, 0.f}, {1, 0, 0, 1}, Vec3(0.f),
                                        90.f);
  });
  fx.Frames(1);
  Transform& wheel = *FindInChildren(car->transform(), "Wheel Front Left");
  const float radius = car->transform().InverseTransformPoint(wheel.position()).y;
  const Quat rest = wheel.localRotation();
  car->transform().SetPosition({1.f, 0.f, 0.f});  // 1 m forward (it faces +x)
  fx.Frames(1);
  const Quat turned = glm::inverse(rest) * wheel.localRotation();
  EXPECT_NEAR(glm::degrees(glm::angle(turned)), 1.f / radius * Mathf::Rad2Deg, 0.5f);
  EXPECT_NEAR(std::abs(glm::axis(turned).x), 1.f, 1e-3f) << "about the axle";
}

// The farm on the flat ground, and on a terrain raised well above it: a farm laid out at
// y = 0 there would be built inside the hill and the harvester thrown out of it.
TEST(Farm, TheHarvesterCutsItsWayAlongTheFieldOnTheGround) {
  for (const bool onTerrain : {false, true}) {
    SCOPED_TRACE(onTerrain ? "on a raised terrain" : "on flat ground");
    testing::EngineFixture fx;
    const Terrain* terrain = nullptr;
    fx.Load([&](Scene& scene) {
      GameObject& ground = scene.CreateGameObject("Ground");
      if (onTerrain) {
        // 6 m up at its south edge, rising 2 m over its 400 m northward.
        auto data = std::make_shared<TerrainData>();
        data->heightmapResolution = 2;
        data->size = {400.f, 10.f, 400.f};
        data->heights = {0.6f, 0.6f, 0.8f, 0.8f};
        ground.transform().SetPosition({200.f, 0.f, -200.f});
        auto& surface = ground.AddComponent<Terrain>();
        surface.terrainData = data;
        terrain = &surface;
        ground.AddComponent<TerrainCollider>().SetTerrainData(data);
      } else {
        ground.transform().SetPosition({400.f, -0.5f, 0.f});
        ground.AddComponent<BoxCollider>().SetSize({400.f, 1.f, 400.f});
      }
      ground.AddComponent<NavMeshArea>();
      scene.CreateGameObject("NavMesh").AddComponent<NavMeshSurface>();
      content::BuildFarm(scene, 12, terrain);
    });
    auto groundAt = [&](const Vec3& p) { return terrain ? terrain->SampleHeight(p) : 0.f; };
    std::vector<GameObject*> crops;
    auto standing = [&] {
      int n = 0;
      for (const auto& object : fx.scene().objects()) n += object->GetComponent<Crop>() != nullptr;
      return n;
    };
    for (const auto& object : fx.scene().objects())
      if (object->GetComponent<Crop>()) crops.push_back(object.get());
    GameObject* harvester = GameObject::FindWithTag("Harvester");
    ASSERT_NE(harvester, nullptr);
    const int planted = standing();
    ASSERT_GT(planted, 100);
    const Vec3 crop = crops.front()->transform().position();
    EXPECT_NEAR(crop.y, groundAt(crop), 0.05f) << "crops stand on the ground";
    const Vec3 start = harvester->transform().position();
    fx.Seconds(30.0);
    const Vec3 now = harvester->transform().position();
    EXPECT_GT(now.x - start.x, 40.f) << "along the first pass";
    EXPECT_LT(std::abs(now.z - start.z), 4.f) << "keeping to it";
    EXPECT_NEAR(now.y, groundAt(now), 0.5f) << "its wheels on the ground";
    EXPECT_GT(harvester->transform().up().y, 0.98f) << "upright";
    EXPECT_LT(standing(), planted - 20) << "cut on the way";
    EXPECT_GT(standing(), planted / 2) << "only its swath";
    // A crop's animation is off until the crop is cut, and then plays.
    for (const auto& object : fx.scene().objects())
      if (const Crop* c = object->GetComponent<Crop>()) {
        const Animation* bend = object->GetComponent<Animation>();
        ASSERT_NE(bend, nullptr);
        EXPECT_EQ(bend->enabled(), c->isCut());
        EXPECT_EQ(bend->isPlaying(), c->isCut());
      }
  }
}

}  // namespace
}  // namespace kb
