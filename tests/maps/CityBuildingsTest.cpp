#include "content/maps/CityBuildings.h"

#include <gtest/gtest.h>

#include "kb_testing/EngineFixture.h"
#include "platform/physics/Colliders.h"
#include "platform/render/MeshRenderer.h"

namespace kb::content {
namespace {

// A building the level never shows is only its collider: the same box in the same place as the
// drawn one, so the physics and the navigation mesh cannot tell the two builds apart.
TEST(CityBuildings, AHiddenBuildingIsTheDrawnOnesColliderWithoutItsMesh) {
  const MapBuilding building{.position = {12.f, -30.f}, .heading = 90.f, .bays = 5, .depth = 3, .floors = 4,
                             .style = "brick", .shops = true};
  testing::EngineFixture fx;
  fx.Load([&](Scene& scene) {
    for (const BuildingLook look : {BuildingLook::Drawn, BuildingLook::Hidden})
      BuildBuilding(scene, scene.CreateGameObject("Street").transform(), building, 7, look);
  });
  const std::vector<BoxCollider*> boxes = fx.scene().FindObjectsOfType<BoxCollider>();
  ASSERT_EQ(boxes.size(), 2u);
  const BoxCollider& drawn = *boxes[0];
  const BoxCollider& hidden = *boxes[1];
  EXPECT_NE(drawn.GetComponent<MeshRenderer>(), nullptr);
  EXPECT_EQ(hidden.GetComponent<MeshRenderer>(), nullptr);
  EXPECT_EQ(hidden.size(), drawn.size());
  EXPECT_EQ(hidden.center(), drawn.center());
  EXPECT_EQ(hidden.transform().position(), drawn.transform().position());
  EXPECT_EQ(hidden.transform().rotation(), drawn.transform().rotation());
  EXPECT_EQ(hidden.gameObject().name(), drawn.gameObject().name());
}

}  // namespace
}  // namespace kb::content
