/*
 * Loads an Implementation component into headless scenes and checks what it does to the shared
 * AdMediation object. SetUp resets that object, gives it a fixed promotion and forces the network
 * to read as reachable, so the results don't depend on the machine. A test then loads a scene,
 * runs a frame and reads the mediation state back. That state outlives a scene, so a second load
 * within one test starts from what the first one left.
 */
#include <gtest/gtest.h>

#include "kb_testing/EngineFixture.h"
#include "platform/core/Scene.h"
#include "platform/services/AdMediation.h"
#include "platform/services/Reachability.h"
#include "services/CheckInternetCon.h"
#include "services/Implementation.h"

namespace kb {
namespace {

struct FacadeTest : ::testing::Test {
  testing::EngineFixture fx;
  void SetUp() override {
    AdMediation::ResetForTests();
    AdMediation::Get().SetTargeting([] { return std::optional<HouseAdPromotion>({HouseAdPromotion::Step::OtherMap, 11}); });
    Reachability::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
  }
  // The override is static, so it would carry over into later tests of the same process if it
  // stayed set.
  void TearDown() override { Reachability::SetOverride(std::nullopt); }

  // The flags are set while the scene is being built, before its first frame runs. The returned
  // reference belongs to the loaded scene, so don't use it after another load.
  Implementation& LoadFacade(bool useBanner, bool topBanner) {
    Implementation* facade = nullptr;
    fx.Load([&](Scene& s) {
      facade = &s.CreateGameObject("Ads").AddComponent<Implementation>();
      facade->useBanner = useBanner;
      facade->topBanner = topBanner;
    });
    fx.Frames(1);
    return *facade;
  }
};

TEST_F(FacadeTest, StartShowsTheConfiguredBannerAndWithoutOneHidesThePreviousScenes) {
  LoadFacade(true, false);
  ASSERT_TRUE(AdMediation::Get().banner());
  EXPECT_EQ(AdMediation::Get().banner()->position, BannerPosition::Bottom);
  EXPECT_EQ(AdMediation::Get().banner()->type, BannerType::Smart);

  // The banner from the first load is still up here, so it goes away only if the new facade hides
  // it.
  LoadFacade(false, false);
  EXPECT_FALSE(AdMediation::Get().banner());
}

TEST_F(FacadeTest, TopReplacesBottom) {
  Implementation& facade = LoadFacade(true, false);
  facade.ShowBannerTop();
  ASSERT_TRUE(AdMediation::Get().banner());
  EXPECT_EQ(AdMediation::Get().banner()->position, BannerPosition::Top);
}

TEST_F(FacadeTest, EveryFacadeInitialisesAndTheFlagsFollowThePackage) {
  Implementation& facade = LoadFacade(false, false);
  EXPECT_EQ(AdMediation::Get().initializeCalls(), 1);
  EXPECT_TRUE(facade.rewardIsReady);
  Reachability::SetOverride(NetworkReachability::NotReachable);
  // The override alone is not enough: the facade's flags are checked after a frame in which it can
  // update them.
  fx.Frames(1);
  EXPECT_FALSE(facade.rewardIsReady);
  EXPECT_FALSE(facade.interstitialIsReady);
}

TEST_F(FacadeTest, InstanceIsClearedWithItsSceneAndCallersSkipTheCall) {
  fx.engine.SetBuildList({{"WithFacade", [](Scene& s) { s.CreateGameObject("Ads").AddComponent<Implementation>(); }},
                          {"WithoutFacade", [](Scene& s) { s.CreateGameObject("Empty"); }}});
  fx.engine.LoadSceneNow(0);
  Implementation* first = Implementation::instance.getOrNull();
  ASSERT_NE(first, nullptr);
  // This load replaces the scene that owns `first`, so the check below reads the instance again
  // instead of using the old pointer.
  fx.engine.LoadSceneNow(0);
  EXPECT_NE(Implementation::instance.getOrNull(), nullptr);  // the newest facade

  fx.engine.LoadSceneNow(1);
  EXPECT_EQ(Implementation::instance.getOrNull(), nullptr);
  Implementation::ShowRewardedVideoOnInstance();  // must neither crash nor show anything
  EXPECT_FALSE(AdMediation::Get().fullScreen());
}

TEST_F(FacadeTest, ConnectionNoticeFollowsTheNetworkFromTheNextFrame) {
  GameObject* notice = nullptr;
  fx.Load([&](Scene& s) {
    notice = &s.CreateGameObject("NoInternet");
    s.CreateGameObject("Checker").AddComponent<CheckInternetCon>().canvasCheckInternet = notice;
  });
  fx.Frames(1);
  EXPECT_FALSE(notice->activeSelf());
  Reachability::SetOverride(NetworkReachability::NotReachable);
  fx.Frames(1);
  EXPECT_TRUE(notice->activeSelf());
  // Mobile data has to count as connected too, just as the local network does.
  Reachability::SetOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
  fx.Frames(1);
  EXPECT_FALSE(notice->activeSelf());
}

}  // namespace
}  // namespace kb
