// A walker's clip rate against its follower: idling at the kerb at the clip's own rate, in
// step while walking, and back to idling once the walk has ended (not frozen mid-step).
#include <gtest/gtest.h>

#include "kb_testing/EngineFixture.h"
#include "passengers/WalkerStride.h"
#include "platform/animation/Animator.h"
#include "platform/core/Scene.h"
#include "platform/paths/PathFollower.h"

namespace kb {
namespace {

TEST(WalkerStride, IdlesWalksInStepAndSettlesAtTheEnd) {
  testing::EngineFixture fx{0.05f};
  Animator* animator = nullptr;
  PathFollower* follower = nullptr;
  fx.Load([&](Scene& scene) {
    GameObject& route = scene.CreateGameObject("Route");
    auto& path = route.AddComponent<WaypointPath>();
    for (float z : {0.f, 3.f}) scene.CreateGameObject("Point", &route.transform()).transform().SetLocalPosition({0.f, 0.f, z});
    GameObject& walker = scene.CreateGameObject("Walker");
    animator = &walker.AddComponent<Animator>();
    animator->parameters = {"Walk"};
    animator->states = {{"Idle", nullptr}, {"Walk", nullptr}};
    animator->transitions = {{"", "Walk", "Walk", true, 0.f}, {"Walk", "Idle", "Walk", false, 0.f}};
    follower = &walker.AddComponent<PathFollower>();
    follower->path = &path;
    follower->speed = 1.5f;
    auto& stride = walker.AddComponent<WalkerStride>();
    stride.animator = animator;
    stride.follower = follower;
    stride.stride = 1.2f;
  });
  fx.Frames(2);
  EXPECT_FLOAT_EQ(animator->speed, 1.f) << "waiting at the kerb";
  animator->SetBool("Walk", true);
  follower->StartMoving();
  fx.Frames(2);
  EXPECT_FLOAT_EQ(animator->speed, 1.5f / 1.2f) << "one cycle a stride";
  fx.Seconds(3.0);
  ASSERT_FALSE(follower->isMoving());
  fx.Frames(2);
  EXPECT_FALSE(animator->GetBool("Walk"));
  EXPECT_EQ(animator->currentState(), "Idle") << "at the end of the way";
  EXPECT_FLOAT_EQ(animator->speed, 1.f);
}

}  // namespace
}  // namespace kb
