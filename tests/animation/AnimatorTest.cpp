/*
 * Plays short keyframed clips on small scenes and checks the pose they leave on a named child.
 * Swing builds the clips; the AnimatorTest fixture puts them in a door's states, and its tests set
 * parameters, step time and read the leaf's yaw. The last two tests do without the state machine:
 * one plays a looping clip through Animation, the other parses clips from JSON and samples their
 * channels directly.
 */
#include <gtest/gtest.h>

#include "kb_testing/EngineFixture.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ClipAsset.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"

namespace kb {
namespace {

// A door leaf swinging 90 degrees about y in one second, and sliding 1 m in x.
std::shared_ptr<const AnimationClip> Swing(float toDegrees, bool loop = false) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Swing";
  // Set by hand to match the last key; a parsed clip gets its length from its keys.
  clip->length = 1.f;
  clip->loop = loop;
  AnimationChannel rotation;
  rotation.target = "Leaf";
  rotation.property = AnimationChannel::Property::Rotation;
  rotation.times = {0.f, 1.f};
  // With toDegrees 0 both keys are equal and the clip just holds the leaf shut. That is the
  // Closing state, where the movement comes from the blend out of Open.
  rotation.rotations = {Euler(0, 0, 0), Euler(0, toDegrees, 0)};
  clip->channels.push_back(rotation);
  return clip;
}

struct AnimatorTest : ::testing::Test {
  // Every frame lasts 0.1 s, so the 90 degree swing advances 9 degrees a frame.
  testing::EngineFixture fx{0.1f};
  Animator* animator = nullptr;
  Transform* leaf = nullptr;

  void SetUp() override {
    fx.Load([&](Scene& scene) {
      GameObject& door = scene.CreateGameObject("Door");
      // The leaf sits two levels below the animator, so its channel is only found if the search by
      // name goes deeper than direct children.
      leaf = &scene.CreateGameObject("Leaf", &scene.CreateGameObject("Frame", &door.transform()).transform()).transform();
      animator = &door.AddComponent<Animator>();
      animator->parameters = {"DoorOpen", "DoorClose"};
      animator->states = {{"Closed", nullptr}, {"Open", Swing(90.f)}, {"Closing", Swing(0.f)}};
      // The last value is the blend time: opening switches at once, closing blends over half a
      // second. The tests lower DoorOpen before they raise DoorClose, so only one condition holds
      // at a time.
      animator->transitions = {{"", "Open", "DoorOpen", true, 0.f}, {"Open", "Closing", "DoorClose", true, 0.5f}};
    });
  }
  float LeafYaw() const { return EulerAngles(leaf->localRotation()).y; }
};

TEST_F(AnimatorTest, ParametersDriveTheStatesAndTheClipPosesANamedGrandchild) {
  fx.Frames(3);
  EXPECT_EQ(animator->currentState(), "Closed");
  EXPECT_NEAR(LeafYaw(), 0.f, 1e-3f);

  animator->SetBool("DoorOpen", true);
  fx.Frames(1);
  EXPECT_EQ(animator->currentState(), "Open");
  // Half of the one-second clip is half of 90 degrees. The tolerance of 1 degree is less than one
  // frame's movement, so being a frame off would fail.
  fx.Seconds(0.5);
  EXPECT_NEAR(LeafYaw(), 45.f, 1.f);
  fx.Seconds(1.0);
  EXPECT_NEAR(LeafYaw(), 90.f, 1e-2f) << "a one-shot clip holds its last key";

  animator->SetBool("DoorOpen", false);
  animator->SetBool("DoorClose", true);
  fx.Frames(1);
  EXPECT_TRUE(animator->inTransition());
  // Longer than the half-second blend, so the closed pose has taken over completely.
  fx.Seconds(1.2);
  EXPECT_FALSE(animator->inTransition());
  EXPECT_NEAR(LeafYaw(), 0.f, 1e-2f);
}

TEST_F(AnimatorTest, BlendingMovesSmoothlyWithNoJump) {
  animator->SetBool("DoorOpen", true);
  fx.Seconds(0.5);
  animator->SetBool("DoorOpen", false);
  animator->SetBool("DoorClose", true);  // closing half-way through the opening
  float previous = LeafYaw();
  for (int i = 0; i < 12; ++i) {
    fx.Frames(1);
    // A hard cut from about 45 degrees to 0 would break this bound, while a blend over five frames
    // moves roughly 9 degrees in each.
    EXPECT_LT(std::abs(LeafYaw() - previous), 20.f) << "frame " << i;
    previous = LeafYaw();
  }
}

TEST_F(AnimatorTest, PauseAndDisablingFreezeTheClip) {
  animator->SetBool("DoorOpen", true);
  fx.Seconds(0.4);
  const float yaw = LeafYaw();
  Time::SetTimeScale(0.f);
  fx.Seconds(1.0);
  EXPECT_FLOAT_EQ(LeafYaw(), yaw);
  // The time scale is static state, so it must be restored before the component's own switch is
  // tried.
  Time::SetTimeScale(1.f);
  animator->SetEnabled(false);
  fx.Seconds(1.0);
  EXPECT_FLOAT_EQ(LeafYaw(), yaw);
  animator->SetEnabled(true);
  fx.Seconds(1.0);
  EXPECT_NEAR(LeafYaw(), 90.f, 1e-2f);
}

TEST_F(AnimatorTest, AnUnknownParameterIsAContentFault) {
  // Parameter names are case-sensitive: this one differs from DoorOpen only in its first letter.
  EXPECT_THROW(animator->SetBool("doorOpen", true), ContentFault);
  EXPECT_THROW((void)animator->GetBool("Kneel"), ContentFault);
}

TEST(AnimationTest, TheDefaultClipLoopsOnGameTime) {
  testing::EngineFixture fx{0.1f};
  Transform* leaf = nullptr;
  Animation* animation = nullptr;
  fx.Load([&](Scene& scene) {
    GameObject& crop = scene.CreateGameObject("Crop");
    leaf = &scene.CreateGameObject("Leaf", &crop.transform()).transform();
    animation = &crop.AddComponent<Animation>();
    animation->clip = Swing(90.f, true);
  });
  fx.Seconds(1.25);
  EXPECT_TRUE(animation->isPlaying());
  // The expected yaw stands for 1.2 s of play in whole frames of 0.1 s: 0.2 s into the second
  // loop, or 18 degrees.
  EXPECT_NEAR(EulerAngles(leaf->localRotation()).y, 90.f * 0.2f, 2.f) << "wrapped into its second loop";
}

TEST(ClipAssetTest, ReadsAJsonClipAndRefusesBadOnes) {
  const AnimationClip clip = Resources::Parse<AnimationClip>(
      "clip", R"({"name":"Down","channels":[{"target":"Body","property":"position","times":[0,0.4,0.8],
               "values":[[0,0,0],[0,-0.05,0],[0,-0.08,0]]},
               {"target":"Leaf","property":"rotation","interpolation":"step","times":[0,1.5],"values":[[0,0,0],[0,90,0]]}]})");
  EXPECT_EQ(clip.name, "Down");
  // The latest key of all channels sets the length: 1.5 from the leaf, not 0.8 from the body.
  EXPECT_FLOAT_EQ(clip.length, 1.5f);
  ASSERT_EQ(clip.channels.size(), 2u);
  // 0.6 lies midway between the keys at 0.4 and 0.8, so y is midway between -0.05 and -0.08.
  EXPECT_NEAR(SampleVector(clip.channels[0], 0.6f).y, -0.065f, 1e-5f);
  EXPECT_NEAR(EulerAngles(SampleRotation(clip.channels[1], 1.4f)).y, 0.f, 1e-3f) << "step keys hold";

  // In order: a speed field and no channels, an unknown property, two times for one value, times
  // running backwards, and a scale of two numbers.
  const char* bad[] = {
      R"({"name":"A","speed":2})",
      R"({"channels":[{"target":"L","property":"colour","times":[0],"values":[[0,0,0]]}]})",
      R"({"channels":[{"target":"L","property":"scale","times":[0,1],"values":[[1,1,1]]}]})",
      R"({"channels":[{"target":"L","property":"scale","times":[1,0],"values":[[1,1,1],[2,2,2]]}]})",
      R"({"channels":[{"target":"L","property":"scale","times":[0],"values":[[1,1]]}]})",
  };
  for (const char* text : bad) EXPECT_THROW(Resources::Parse<AnimationClip>("clip", text), ContentFault) << text;
}

}  // namespace
}  // namespace kb
