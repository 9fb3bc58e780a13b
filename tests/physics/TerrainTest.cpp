// Terrain: the heightfield collides where its heights say, and the texture-weight grid
// reads back per cell at world positions.
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/physics/Terrain.h"

namespace kb::test {
namespace {

// 40 x 40 m, rising 10 m from west to east; 2 x 2 cells of two layers (grass, gravel).
std::shared_ptr<TerrainData> Hillside() {
  auto data = std::make_shared<TerrainData>();
  data->heightmapResolution = 5;
  data->size = Vec3(40, 10, 40);
  for (int z = 0; z < 5; ++z)
    for (int x = 0; x < 5; ++x) data->heights.push_back(float(x) / 4);
  data->alphamapWidth = data->alphamapHeight = 2;
  data->alphamapLayers = 2;
  data->alphamaps = {1, 0, 0.7f, 0.3f,   // south row: west cell, east cell
                     0.4f, 0.6f, 0, 1};  // north row
  return data;
}

TEST(TerrainTest, HeightfieldCollidesAtItsHeights) {
  PhysicsScene w;
  GameObject& ground = w.scene().CreateGameObject("Terrain");
  ground.transform().SetPosition(Vec3(-20, 0, -20));
  auto data = Hillside();
  ground.AddComponent<Terrain>().terrainData = data;
  ground.AddComponent<TerrainCollider>().SetTerrainData(data);
  for (float x : {-15.f, 0.f, 12.5f}) {
    RaycastHit hit;
    ASSERT_TRUE(w.physics().Raycast(Vec3(x, 50, 3), Vec3(0, -1, 0), hit)) << x;
    EXPECT_NEAR(hit.point.y, (x + 20) / 4, 1e-3f) << x;
    EXPECT_NEAR(hit.normal.x, -0.2425f, 1e-3f) << "a 1 in 4 slope facing west";
  }
  EXPECT_NEAR(ground.GetComponent<Terrain>()->SampleHeight(Vec3(0, 0, 0)), 5, 1e-4f);
  // The box test before a costly query counts the terrain only where its ground comes near
  // the box, though its bounds hold the whole map.
  const auto any = [](const Collider&) { return true; };
  // (The cells are 10 m wide; the grid rises to 5 m within a cell of the first box.)
  EXPECT_FALSE(w.physics().AnyColliderInBox(Vec3(-15, 5.5f, -1), Vec3(-13, 7, 1), any)) << "over the slope";
  EXPECT_TRUE(w.physics().AnyColliderInBox(Vec3(-15, 2, -1), Vec3(-13, 3, 1), any)) << "on the slope";
  EXPECT_TRUE(w.physics().AnyColliderInBox(Vec3(-1, 5.5f, -1), Vec3(1, 7, 1), any)) << "as high, but the grid rises beside it";
}

// A volume that moves with a kinematic body overlaps the ground while it dips into it, deep
// or barely, and leaves it when lifted clear: the overlap is told once each way.
TEST(TerrainTest, KinematicTriggerOverlapsTheHillsideWhileInsideIt) {
  PhysicsScene w;
  GameObject& ground = w.scene().CreateGameObject("Terrain");
  ground.transform().SetPosition(Vec3(-20, 0, -20));
  auto data = Hillside();
  ground.AddComponent<TerrainCollider>().SetTerrainData(data);
  GameObject& car = w.scene().CreateGameObject("Car");
  w.AddBody(car, 1, true);
  GameObject& volume = w.scene().CreateGameObject("Volume", &car.transform());
  auto& box = volume.AddComponent<BoxCollider>();
  box.SetSize(Vec3(6, 2, 6));
  box.SetTrigger(true);
  auto& probe = volume.AddComponent<ContactProbe>();
  // The ground is 5 m high at x = 0: the box's bottom at 3.5 m is deep in, at 4.9 m it
  // still meets the rise on its east side, at 9 m it is clear of the whole slope under it.
  for (const float bottom : {9.f, 3.5f, 4.9f, 9.f, 4.9f}) {
    car.transform().SetPosition(Vec3(0, bottom + 1, 0));
    w.Simulate(0.1f);
  }
  EXPECT_EQ(probe.Count("enter"), 2);
  EXPECT_EQ(probe.Count("exit"), 1);
}

TEST(TerrainTest, TextureWeightsPerCellAtWorldPositions) {
  PhysicsScene w;
  EXPECT_EQ(Terrain::activeTerrain(), nullptr);
  GameObject& ground = w.scene().CreateGameObject("Terrain");
  ground.transform().SetPosition(Vec3(-20, 0, -20));
  Terrain& terrain = ground.AddComponent<Terrain>();
  EXPECT_TRUE(terrain.TextureWeightsAt(Vec3(0.f)).empty()) << "no data yet";
  terrain.terrainData = Hillside();
  EXPECT_EQ(Terrain::activeTerrain(), &terrain);
  struct Case {
    Vec3 at;
    std::vector<float> weights;
  };
  const Case cases[] = {
      {{-15, 0, -15}, {1, 0}},      // south-west
      {{5, 0, -1}, {0.7f, 0.3f}},   // south-east
      {{-1, 0, 19}, {0.4f, 0.6f}},  // north-west, near the edge
      {{19.9f, 7, 0.1f}, {0, 1}},   // north-east; height does not matter
      {{21, 0, 0}, {}},             // off the grid
      {{0, 0, -20.5f}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(terrain.TextureWeightsAt(c.at), c.weights) << c.at.x << ", " << c.at.z;
}

}  // namespace
}  // namespace kb::test
