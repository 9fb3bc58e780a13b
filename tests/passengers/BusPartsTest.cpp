// The passenger parts on the modelled bus: door leaves swinging out on their hinges, the door
// side kneeling, and every walker's way to its seat touching its own seat volume alone.
#include <gtest/gtest.h>

#include <cmath>

#include "content/passengers/BusPassengerParts.h"
#include "content/passengers/People.h"
#include "content/vehicles/CityBus.h"
#include "kb_testing/EngineFixture.h"
#include "platform/animation/Animator.h"
#include "platform/core/Scene.h"
#include "platform/model/Model.h"
#include "platform/physics/Colliders.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace kb {
namespace {

struct BusParts : ::testing::Test {
  testing::EngineFixture fx{0.05f};
  content::CityBus bus;
  content::BusPassengerParts parts;

  void SetUp() override {
    fx.Load([&](Scene& scene) {
      bus = content::BuildCityBus(scene, Vec3(0.f));
      parts = content::BuildBusPassengerParts(scene, bus);
    });
  }
  // A point of a door leaf half a leaf's width from its hinge, in the bus's frame.
  Vec3 LeafMiddle(const char* leaf, float towardDoorCentre) const {
    Transform& t = *FindInChildren(bus.root->transform(), leaf);
    return bus.root->transform().InverseTransformPoint(t.TransformPoint({0.f, 1.f, towardDoorCentre * 0.29f}));
  }
};

TEST_F(BusParts, DoorLeavesSwingOutwardAndBackWithinASecond) {
  const float doorX = LeafMiddle("Front Door Leaf Front", -1.f).x;
  parts.doors[0]->SetBool("DoorOpen", true);
  fx.Seconds(1.0);
  for (auto [leaf, side] : {std::pair{"Front Door Leaf Front", -1.f}, std::pair{"Front Door Leaf Rear", 1.f}})
    EXPECT_GT(LeafMiddle(leaf, side).x, doorX + 0.2f) << leaf << " swings out toward the kerb";
  EXPECT_NEAR(LeafMiddle("Rear Door Leaf Front", -1.f).x, doorX, 0.05f) << "the rear door is its own animator";
  parts.doors[0]->SetBool("DoorOpen", false);
  parts.doors[0]->SetBool("DoorClose", true);
  fx.Seconds(1.0);
  EXPECT_NEAR(LeafMiddle("Front Door Leaf Rear", 1.f).x, doorX, 0.01f) << "closed flush again";
}

TEST_F(BusParts, KneelingLowersTheDoorSideMoreThanTheOtherAndRisesAgain) {
  // Heights in the bus's own frame: the test's bus stands on nothing.
  auto height = [&](const char* node) {
    const Transform& t = *FindInChildren(bus.root->transform(), node);
    return bus.root->transform().InverseTransformPoint(t.position()).y;
  };
  const float doorY = height("Front Door"), driverY = height("Driver Seat");
  for (const auto& body : parts.body) body->SetBool("Down", true);
  fx.Seconds(1.0);
  const float doorDrop = doorY - height("Front Door"), driverDrop = driverY - height("Driver Seat");
  EXPECT_GT(doorDrop, 0.06f);
  EXPECT_LT(doorDrop, 0.2f) << "a few centimetres, not a slump";
  EXPECT_GT(doorDrop, driverDrop + 0.02f) << "toward the kerb";
  for (const auto& body : parts.body) {
    body->SetBool("Down", false);
    body->SetBool("Up", true);
  }
  fx.Seconds(1.0);
  EXPECT_NEAR(height("Front Door"), doorY, 1e-3f);
}

// A walker's body (a sphere of 0.2 m, 0.9 m up) against the seat boxes, all in the bus's
// frame: walking its whole way, a walker may touch only its own seat's box, and must.
TEST_F(BusParts, EveryWayToASeatMeetsThatSeatsVolumeAndNoOther) {
  auto touches = [](const Vec3& body, const BoxCollider& box) {
    const Vec3 half = box.size() * 0.5f;
    const Vec3 nearest = glm::clamp(body, box.center() - half, box.center() + half);
    return glm::distance(nearest, body) < 0.2f;
  };
  for (int c = 0; c < content::kCharacterCount; ++c) {
    const auto way = content::WayToSeat(bus, c);
    for (std::size_t leg = 0; leg + 1 < way.size(); ++leg)
      for (float t = 0.f; t <= 1.f; t += 0.02f) {
        const Vec3 body = glm::mix(way[leg], way[leg + 1], t) + Vec3(0.f, 0.9f, 0.f);
        for (int row = 0; row < content::kSeatRows; ++row) {
          const auto boxes = parts.sittingCubes[static_cast<std::size_t>(row)]->GetComponents<BoxCollider>();
          for (std::size_t b = 0; b < boxes.size(); ++b) {
            const int owner = row + static_cast<int>(b) * content::kSeatRows;
            EXPECT_TRUE(owner == c || !touches(body, *boxes[b])) << "character " << c << " crosses " << owner;
          }
        }
      }
    const auto own = parts.sittingCubes[static_cast<std::size_t>(c % content::kSeatRows)]->GetComponents<BoxCollider>();
    EXPECT_TRUE(touches(way.back() + Vec3(0.f, 0.9f, 0.f), *own[static_cast<std::size_t>(c / content::kSeatRows)]))
        << "character " << c << " reaches its seat";
  }
}

TEST_F(BusParts, SeatedFiguresAreThePeopleSittingOnTheBussSeats) {
  ASSERT_EQ(parts.seatedFigures.size(), static_cast<std::size_t>(content::kCharacterCount));
  for (const auto& figure : parts.seatedFigures) {
    EXPECT_EQ(figure->transform().parent()->gameObject().name().rfind("Seat ", 0), 0u) << figure->name();
    EXPECT_FALSE(figure->GetComponentsInChildren<SkinnedMeshRenderer>(true).empty()) << figure->name();
    EXPECT_EQ(figure->GetComponent<Animator>()->currentState(), "Sitting");
  }
}

}  // namespace
}  // namespace kb
