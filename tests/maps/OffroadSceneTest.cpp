// The shipped off-road map built into a scene: the scatter of trees, rocks and bushes keeps
// off the tracks, out of the wheat and out of the villages; the villages stand by their
// stations, solid, clear of tracks and water; no harvester stands idle in the fields.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/maps/OffroadMap.h"
#include "content/maps/OffroadScene.h"
#include "content/maps/OffroadVillages.h"
#include "content/passengers/StationLayout.h"
#include "content/traffic/TrafficData.h"
#include "game_flow/ProgressKeys.h"
#include "kb_testing/EngineFixture.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/physics/Colliders.h"
#include "platform/render/MeshRenderer.h"

namespace kb {
namespace {

using content::MapPoint;
using content::OffroadGround;
using content::OffroadMap;

struct Shipped {
  Shipped() {
    const auto layout = Resources::LoadCopy<content::StationLayout>(content::kStationLayoutAsset);
    const OffroadGround bounds(map, {});
    for (const auto& level : layout.levels)
      for (const auto& s : level.stations)
        if (bounds.Inside(s.position[0], s.position[2])) stations.push_back({s.position[0], s.position[2]});
    fx.Load([](Scene& scene) { content::BuildOffroad(scene); });
  }
  OffroadMap map = Resources::LoadCopy<OffroadMap>(content::kOffroadMapAsset);
  std::vector<MapPoint> stations;
  testing::EngineFixture fx;
};

bool InRect(float x, float z, float x0, float z0, float x1, float z1) {
  return x > std::min(x0, x1) && x < std::max(x0, x1) && z > std::min(z0, z1) && z < std::max(z0, z1);
}

TEST(OffroadScene, TreesRocksAndBushesKeepOffTracksFieldsAndVillages) {
  Shipped shipped;
  const OffroadGround ground(shipped.map, shipped.stations);
  const auto traffic = Resources::Load<content::TrafficData>(content::kTrafficAsset);
  const auto* farm = content::MapOfLevel(*traffic, ProgressKeys::kFirstOffroadLevel);
  ASSERT_NE(farm, nullptr);
  Transform* root = nullptr;
  for (GameObject* top : shipped.fx.scene().rootObjects())
    if (top->name() == "OffRoad") root = &top->transform();
  ASSERT_NE(root, nullptr);
  const content::VillagePlots villages(shipped.map);
  int scattered = 0;
  for (Transform* child : root->children()) {
    const std::string& kind = child->gameObject().name();
    if (kind == "harvester") ADD_FAILURE() << "a harvester stands idle at " << child->position().x << ", " << child->position().z;
    if (kind != "tree_broadleaf" && kind != "tree_conifer" && kind != "rock" && kind != "bush") continue;
    ++scattered;
    const Vec3 p = child->position();
    const std::string where = kind + " at " + std::to_string(p.x) + ", " + std::to_string(p.z);
    EXPECT_GT(ground.TrackDistance(p.x, p.z), 2.f) << where << " on a track";
    for (const auto& f : shipped.map.fields) EXPECT_FALSE(InRect(p.x, p.z, f.min[0], f.min[1], f.max[0], f.max[1])) << where << " in the wheat";
    for (const auto& f : farm->fields) EXPECT_FALSE(InRect(p.x, p.z, f.rect[0], f.rect[1], f.rect[2], f.rect[3])) << where << " in the harvester's field";
    EXPECT_FALSE(villages.Contains(p.x, p.z, 1.f)) << where << " in a village";
  }
  EXPECT_GT(scattered, 300);
}

TEST(OffroadScene, VillagesStandByTheirStationsSolidAndClearOfTracksAndWater) {
  Shipped shipped;
  const OffroadGround ground(shipped.map, shipped.stations);
  ASSERT_GE(shipped.map.villages.size(), 5u);
  for (const auto& village : shipped.map.villages) {
    float nearest = 1e9f;
    for (const auto& building : village.buildings)
      for (const MapPoint& s : shipped.stations) nearest = std::min(nearest, std::hypot(building.at[0] - s[0], building.at[1] - s[1]));
    EXPECT_LT(nearest, 40.f) << village.name << " is by a station";
  }
  int solid = 0;
  for (BoxCollider* box : shipped.fx.scene().FindObjectsOfType<BoxCollider>()) {
    if (box->gameObject().name() != "Building") continue;
    ++solid;
    const Transform& t = box->transform();
    const Vec3 c = box->center(), e = box->size() * 0.5f;
    for (float sx : {-1.f, 1.f})
      for (float sz : {-1.f, 1.f}) {
        const Vec3 corner = t.position() + t.rotation() * Vec3(c.x + sx * e.x, 0.f, c.z + sz * e.z);
        const std::string where = "a building's corner at " + std::to_string(corner.x) + ", " + std::to_string(corner.z);
        EXPECT_GT(ground.TrackDistance(corner.x, corner.z), 3.f) << where;
        EXPECT_GT(ground.WaterDistance(corner.x, corner.z), 3.f) << where;
        EXPECT_GT(ground.StationDistance(corner.x, corner.z), 8.f) << where;
        const float below = t.position().y - ground.Height(corner.x, corner.z);
        EXPECT_LE(below, 1.f) << where << ": its plinth reaches the ground";
        EXPECT_GT(below, -1.f) << where << ": not dug into the hill";
      }
  }
  std::size_t buildings = 0;
  for (const auto& village : shipped.map.villages) buildings += village.buildings.size();
  EXPECT_EQ(static_cast<std::size_t>(solid), buildings) << "every building has its collider";
}

// A level on the city never shows the off-road map: its villages are built without their merged
// meshes, and every collider (the physics' and the navigation mesh's input) is as when drawn.
TEST(OffroadScene, HiddenVillagesKeepEveryColliderAndDrawNothing) {
  struct Solid {
    Vec3 position, size;
    bool operator==(const Solid&) const = default;
  };
  const auto build = [](content::BuildingLook look) {
    testing::EngineFixture fx;
    fx.Load([look](Scene& scene) { content::BuildOffroad(scene, look); });
    std::vector<Solid> solids;
    for (const BoxCollider* box : fx.scene().FindObjectsOfType<BoxCollider>())
      solids.push_back({box->transform().position(), box->size()});
    std::size_t villageMeshes = 0;
    for (const auto& village : Resources::Load<OffroadMap>(content::kOffroadMapAsset)->villages)
      if (const GameObject* object = fx.scene().Find(village.name))
        for (const Transform* child : object->transform().children())
          villageMeshes += child->gameObject().name() == village.name ? 1u : 0u;
    return std::pair{solids, villageMeshes};
  };
  const auto [drawn, drawnMeshes] = build(content::BuildingLook::Drawn);
  const auto [hidden, hiddenMeshes] = build(content::BuildingLook::Hidden);
  EXPECT_GT(drawnMeshes, 0u);
  EXPECT_EQ(hiddenMeshes, 0u);
  EXPECT_GT(drawn.size(), 10u);
  EXPECT_TRUE(hidden == drawn) << hidden.size() << " colliders hidden against " << drawn.size() << " drawn";
}

// The next level (or a restart) on the same map and ground draws the villages with the meshes
// the first build made.
TEST(OffroadScene, AnotherBuildDrawsTheVillagesWithTheMeshesMadeBefore) {
  const auto build = [] {
    testing::EngineFixture fx;
    fx.Load([](Scene& scene) { content::BuildOffroad(scene); });
    std::vector<std::shared_ptr<Mesh>> meshes;
    for (const auto& village : Resources::Load<OffroadMap>(content::kOffroadMapAsset)->villages)
      if (const GameObject* object = fx.scene().Find(village.name))
        for (const Transform* child : object->transform().children())
          if (child->gameObject().name() == village.name)
            meshes.push_back(child->gameObject().GetComponent<MeshFilter>()->sharedMesh);
    return meshes;
  };
  const auto first = build();
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(first.front() != nullptr);
  EXPECT_EQ(build(), first);
}

TEST(OffroadScene, NothingButTheGroundRisesOverTheWaterInTheRiverAndTheLakes) {
  // A sheet laid over the whole map a little above the water's level hid every river and
  // lake under grass: nothing may reach down to within a metre of the water there.
  Shipped shipped;
  std::vector<MapPoint> wet = shipped.map.river.points;
  for (const auto& lake : shipped.map.lakes) wet.push_back(lake.at);
  for (const MeshRenderer* r : shipped.fx.scene().FindObjectsOfType<MeshRenderer>()) {
    const std::string& name = r->gameObject().name();
    // The ground itself, the water, and the skirt, a ring round the map whose box spans it.
    if (name == "TerrainChunk" || name == "Water" || name == "Outskirts") continue;
    const Bounds box = r->bounds();
    for (const MapPoint& p : wet)
      if (InRect(p[0], p[1], box.min().x, box.min().z, box.max().x, box.max().z) && box.max().y > shipped.map.water &&
          box.min().y < shipped.map.water + 1.f)
        ADD_FAILURE() << name << " lies across the water at " << p[0] << ", " << p[1];
  }
}

}  // namespace
}  // namespace kb
