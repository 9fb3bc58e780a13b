/*
 * Runs ChooseSurface over a table of contacts and checks which friction entry it picks, with -1
 * when nothing fits. Materials are told apart by address, as the four here are otherwise alike.
 * Only the terrain's own material leads to the layer mix, which is supplied through a callback.
 */
#include <gtest/gtest.h>

#include "vehicle/SurfaceChoice.h"

namespace kb {
namespace {

TEST(SurfaceChoice, ListedMaterialsThenTheTerrainMixThenTheFallback) {
  const PhysicMaterial asphalt, grass, terrain, ice;
  Tolv_GroundMaterials table;
  table.frictions.resize(3);
  table.useTerrainSplatMapForGroundFrictions = true;
  table.terrainSplatMapIndex = {2, 1};  // layer 0 is dirt (entry 2), layer 1 grass (entry 1)
  // Position i belongs to friction entry i. Asphalt stands at 0 and 2, which sets up the case
  // where the later entry wins.
  const std::vector<const PhysicMaterial*> materials{&asphalt, &grass, &asphalt};

  struct Case {
    const char* what;
    SurfaceContact contact;
    std::vector<float> mix;
    bool splat;
    int expected;
  } cases[] = {
      {"listed material", {true, &grass}, {}, true, 1},
      {"listed twice: the later entry wins", {true, &asphalt}, {}, true, 2},
      {"terrain, dirt layer dominant", {true, &terrain}, {0.7f, 0.3f}, true, 2},
      {"terrain, grass layer dominant", {true, &terrain}, {0.2f, 0.8f}, true, 1},
      {"terrain, no layer over half", {true, &terrain}, {0.5f, 0.5f}, true, -1},
      {"terrain off the grid", {true, &terrain}, {}, true, -1},
      {"terrain with the splat map off", {true, &terrain}, {0.9f, 0.1f}, false, -1},
      {"unlisted material", {true, &ice}, {0.9f, 0.1f}, true, -1},
      {"in the air", {false, nullptr}, {0.9f, 0.1f}, true, -1},
  };
  // In the dirt case layer 0 has 0.7, over half, and maps to entry 2. An even 0.5 and 0.5 split is
  // not enough for either layer.
  for (const Case& c : cases) {
    table.useTerrainSplatMapForGroundFrictions = c.splat;
    EXPECT_EQ(ChooseSurface(table, materials, &terrain, c.contact, [&] { return c.mix; }), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace kb
