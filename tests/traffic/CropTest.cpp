// Crops cut by a harvester's header: what its box reaches in the field's plan, once, with the
// crop's animation, and gone a second later.
#include <gtest/gtest.h>

#include <memory>

#include "ai/Crop.h"
#include "ai/CropCutter.h"
#include "ai/CropField.h"
#include "kb_testing/EngineFixture.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/core/Scene.h"
#include "platform/physics/Colliders.h"

namespace kb {
namespace {

constexpr Vec3 kPatch{1.6f, 1.f, 1.6f};   // a crop's box, standing on the ground
constexpr Vec3 kHeader{5.6f, 0.7f, 1.4f};  // the header's bar

// One crop at the origin turned 45 degrees, so its corners reach 0.8 * sqrt(2) = 1.13 m along
// x, where an unturned crop's sides would stop at 0.8 m; and a header bar posed by the case.
struct Field {
  testing::EngineFixture fx;
  GameObject* crop = nullptr;
  GameObject* header = nullptr;

  Field(const Vec3& headerAt, float headerYaw) {
    fx.Load([&](Scene& scene) {
      auto& plan = scene.CreateGameObject("Crop Field").AddComponent<CropField>();
      plan.Lay({-10.f, -10.f}, {10.f, 10.f}, 2.5f);
      crop = &scene.CreateGameObject("Crop");
      crop->transform().SetRotation(Euler(0.f, 45.f, 0.f));
      auto clip = std::make_shared<AnimationClip>();
      clip->length = 1.f;
      auto& animation = crop->AddComponent<Animation>();
      animation.clip = clip;
      animation.playAutomatically = false;
      animation.SetEnabled(false);  // as the fields build them: off until cut
      auto& patch = crop->AddComponent<Crop>();
      patch.size = kPatch;
      patch.center = {0.f, kPatch.y * 0.5f, 0.f};
      plan.Plant(patch);
      header = &scene.CreateGameObject("Header");
      header->transform().SetPositionAndRotation(headerAt, Euler(0.f, headerYaw, 0.f));
      header->AddComponent<BoxCollider>().SetSize(kHeader);
      header->AddComponent<CropCutter>();
    });
  }
};

TEST(Crops, TheHeaderCutsWhatItsBoxReaches) {
  struct Case {
    const char* what;
    Vec3 headerAt;
    float yaw;
    bool cut;
  } cases[] = {
      {"right over it", {0.f, 0.75f, 0.f}, 0.f, true},
      {"its west end over the crop's corner", {3.8f, 0.75f, 0.f}, 0.f, true},
      {"its west end past the corner", {4.05f, 0.75f, 0.f}, 0.f, false},
      {"turned along z: its side short of the corner", {2.f, 0.75f, 0.f}, 90.f, false},
      {"over the crop's top", {0.f, 1.4f, 0.f}, 0.f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Field field(c.headerAt, c.yaw);
    Ref<GameObject> crop = field.crop;
    field.fx.Seconds(0.1);
    ASSERT_TRUE(crop);
    EXPECT_EQ(crop->GetComponent<Crop>()->isCut(), c.cut);
    EXPECT_EQ(crop->GetComponent<Animation>()->isPlaying(), c.cut);
    EXPECT_EQ(crop->GetComponent<Animation>()->enabled(), c.cut);
    field.fx.Seconds(0.7);
    EXPECT_TRUE(crop) << "still there before a second has passed";
    field.fx.Seconds(0.4);
    EXPECT_EQ(static_cast<bool>(crop), !c.cut);
  }
}

TEST(Crops, ACutCropIsCutOnceAndTheHeaderMovesOn) {
  Field field({0.f, 0.75f, 0.f}, 0.f);
  Ref<GameObject> crop = field.crop;
  field.fx.Seconds(0.5);
  ASSERT_TRUE(crop);
  // Driven off and back over it while it bends: it keeps its first second.
  field.header->transform().SetPosition({20.f, 0.75f, 0.f});
  field.fx.Seconds(0.2);
  field.header->transform().SetPosition({0.f, 0.75f, 0.f});
  field.fx.Seconds(0.4);
  EXPECT_FALSE(crop);
}

}  // namespace
}  // namespace kb
