/*
 * Checks the overlay that HouseAdSystem gives a loaded scene and that displays the state of
 * AdMediation. SetUp prepares the mediation and adds the system before it loads the scene, because
 * the load is what brings the view into being. Each test then changes the mediation or the
 * network, runs a frame and reads the view's widgets.
 */
#include <gtest/gtest.h>

#include "kb_testing/EngineFixture.h"
#include "platform/core/Scene.h"
#include "platform/services/AdMediation.h"
#include "platform/services/HouseAdSystem.h"
#include "platform/services/HouseAdView.h"
#include "platform/services/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace kb {
namespace {

struct HouseAdViewTest : ::testing::Test {
  // At a tenth of a second per frame, Seconds(3.0) below comes to 30 frames.
  testing::EngineFixture fx{0.1f};
  HouseAdView* view = nullptr;
  void SetUp() override {
    AdMediation::ResetForTests();
    AdMediation::Get().SetTargeting([] { return std::optional<HouseAdPromotion>({HouseAdPromotion::Step::LockedLevel, 4}); });
    Reachability::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    AdMediation::Get().Initialize();
    fx.engine.AddSystem<HouseAdSystem>();
    // The scene holds just an empty object, so a view found in it was not put there by the test.
    fx.Load([](Scene& s) { s.CreateGameObject("Level"); });
    view = fx.scene().FindObjectOfType<HouseAdView>();
  }
  void TearDown() override { Reachability::SetOverride(std::nullopt); }
};

TEST_F(HouseAdViewTest, EveryLoadedSceneGetsAnOverlayThatFollowsTheBanner) {
  ASSERT_NE(view, nullptr);
  fx.Frames(1);
  EXPECT_FALSE(view->banner->activeSelf());
  AdMediation::Get().ShowBanner(BannerPosition::Top, BannerType::Smart);
  fx.Frames(1);
  EXPECT_TRUE(view->banner->activeSelf());
  EXPECT_EQ(view->banner->GetComponent<RectTransform>()->anchorMin().y, 1.f);
  EXPECT_NE(view->bannerText->text.find("Level 4 is locked"), std::string::npos);
  Reachability::SetOverride(NetworkReachability::NotReachable);
  fx.Frames(1);
  EXPECT_FALSE(view->banner->activeSelf());
}

TEST_F(HouseAdViewTest, RewardedVideoCountsDownOnRealTimeAndCloses) {
  bool watched = false;
  AdMediation::Get().ShowRewardedVideo([&](bool w) { watched = w; });
  // The time scale is zero from here on, so the countdown moves only if it ignores scaled time.
  Time::SetTimeScale(0.f);  // shown while paused
  fx.Frames(1);
  EXPECT_TRUE(view->panel->activeSelf());
  EXPECT_EQ(view->panel->GetComponent<Image>()->color.a, 1.f) << "opaque over the level's card";
  EXPECT_EQ(view->panelTitle->text, "Level 4 is locked");
  // The locked level is 4, so the text must name the one before it, 4 - 1 = 3.
  EXPECT_NE(view->panelBody->text.find("Finish level 3 on the city route"), std::string::npos);
  EXPECT_EQ(view->closeLabel->text, "Skip in 3");
  EXPECT_FALSE(view->closeButton->interactable());
  fx.Seconds(3.0);
  EXPECT_EQ(view->closeLabel->text, "Skip");
  EXPECT_TRUE(view->closeButton->interactable());
  // That makes 1 + 30 + 20 = 51 frames since the video was shown, about 5.1 seconds.
  fx.Seconds(2.0);
  EXPECT_EQ(view->closeLabel->text, "Close");
  view->closeButton->Press();
  fx.Frames(1);
  EXPECT_FALSE(view->panel->activeSelf());
  EXPECT_TRUE(watched);
  // The time scale is global, so it is put back for the tests that follow.
  Time::SetTimeScale(1.f);
}

}  // namespace
}  // namespace kb
