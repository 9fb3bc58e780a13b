/*
 * Exercises the house-ad service, a single shared object, through its public calls under a chosen
 * network state. Ads need Initialize, a reachable network and, for full-screen ones, a promotion
 * from the targeting function. Time reaches the service only through Tick, which runs an open ad's
 * countdown, and AddPlayTime, which counts towards the next rewarded video, so the tests step both
 * by hand. Banners live in one slot and full-screen ads in another, and callbacks report how a
 * full-screen request ended.
 */
#include "platform/services/AdMediation.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/services/Reachability.h"

namespace {

using kb::AdMediation;
using kb::BannerPosition;
using kb::BannerType;
using kb::FullScreenAdKind;
using kb::HouseAdPromotion;
using kb::NetworkReachability;

// A fixed promotion whose level, 7, the tests look for in the ads shown.
std::optional<HouseAdPromotion> LevelSeven() { return HouseAdPromotion{HouseAdPromotion::Step::LockedLevel, 7}; }
// An empty answer makes both full-screen kinds unavailable, while a banner still shows without a
// promotion.
std::optional<HouseAdPromotion> NothingToPromote() { return std::nullopt; }

// The service and the reachability override outlive a test, so both are put back before and after
// each one. The override also keeps results independent of the machine's real network.
class AdMediationTest : public testing::Test {
 protected:
  void SetUp() override {
    Reset();
    kb::Reachability::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
  }
  // Tests with a table call this again for every row. Targeting is set after the reset so that
  // each row starts with level 7 on offer; the network override is left as it was.
  static void Reset() {
    AdMediation::ResetForTests();
    AdMediation::Get().SetTargeting(&LevelSeven);
  }
  void TearDown() override {
    AdMediation::ResetForTests();
    kb::Reachability::SetOverride(std::nullopt);
  }

  // Bound once per test and used across Reset calls, so ResetForTests has to clear the object in
  // place rather than replace it.
  AdMediation& ads = AdMediation::Get();
};

TEST_F(AdMediationTest, ShowingATopBannerAfterABottomOneLeavesOnlyTheTopOne) {
  kb::Log::Capture capture;
  ads.Initialize();
  ads.ShowBanner(BannerPosition::Bottom, BannerType::Smart);
  ASSERT_TRUE(ads.banner());
  EXPECT_EQ(ads.banner()->position, BannerPosition::Bottom);

  ads.HideBanner();
  EXPECT_FALSE(ads.banner());
  ads.ShowBanner(BannerPosition::Top, BannerType::Smart);
  ASSERT_TRUE(ads.banner());
  EXPECT_EQ(ads.banner()->position, BannerPosition::Top);
  EXPECT_EQ(ads.banner()->type, BannerType::Smart);

  // Showing straight over another banner replaces it too.
  ads.ShowBanner(BannerPosition::Bottom, BannerType::Standard);
  EXPECT_EQ(ads.banner()->position, BannerPosition::Bottom);
  EXPECT_TRUE(capture.Contains("house ad: banner bottom hidden"));
  EXPECT_TRUE(capture.Contains("house ad: banner top"));
}

TEST_F(AdMediationTest, NothingIsAvailableBeforeInitializeOrWhileOffline) {
  const struct {
    bool initialized;
    NetworkReachability network;
    bool available;
  } cases[] = {
      {false, NetworkReachability::ReachableViaLocalAreaNetwork, false},
      {true, NetworkReachability::NotReachable, false},
      {true, NetworkReachability::ReachableViaCarrierDataNetwork, true},
      {true, NetworkReachability::ReachableViaLocalAreaNetwork, true},
  };
  // Without the reset, the first initialized row would leave the service ready for the rows after
  // it. The last row ends initialized with a top banner requested, which the checks after the loop
  // rely on.
  for (const auto& c : cases) {
    Reset();
    kb::Reachability::SetOverride(c.network);
    if (c.initialized) ads.Initialize();
    ads.ShowBanner(BannerPosition::Top, BannerType::Smart);
    EXPECT_EQ(ads.IsInterstitialAvailable(), c.available);
    EXPECT_EQ(ads.IsRewardedVideoAvailable(), c.available);
    EXPECT_EQ(ads.banner().has_value(), c.available);
  }

  // The banner comes back with the network, without being asked again.
  kb::Reachability::SetOverride(NetworkReachability::NotReachable);
  // No Tick comes between the network change and the question, so the answer must follow
  // reachability directly while the banner request itself is kept.
  EXPECT_FALSE(ads.banner());
  kb::Reachability::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_TRUE(ads.banner());
}

TEST_F(AdMediationTest, RewardedVideoReportsOnceWhetherItWasWatched) {
  // A video may be closed at 3 s yet counts as watched only later: 45 ticks of 0.1 s make 4.5 s
  // and are too few, 50 make 5 s and are enough. Float steps such as 0.1 and 1/60 need not add up
  // exactly, so rounding must not cost the viewer the reward. One 30 s frame counts in full.
  const struct {
    const char* name;
    int ticks;
    float tickSeconds;
    bool watched;
  } cases[] = {
      {"skipped after 3 s", 30, 0.1f, false},
      {"skipped after 4.5 s", 45, 0.1f, false},
      {"watched in 0.1 s frames", 50, 0.1f, true},
      {"watched at 60 fps", 300, 1.f / 60.f, true},
      {"watched in one long frame", 1, 30.f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    ads.Initialize();
    std::vector<bool> reports;
    ads.ShowRewardedVideo([&](bool watched) { reports.push_back(watched); });
    ASSERT_TRUE(ads.fullScreen());
    EXPECT_EQ(ads.fullScreen()->kind, FullScreenAdKind::RewardedVideo);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    for (int i = 0; i < c.ticks; ++i) ads.Tick(c.tickSeconds);
    // However long the video has run, ticking alone reports nothing; the viewer has to close it.
    EXPECT_TRUE(reports.empty());

    // The second close finds no ad and returns false. Neither it nor the later tick may add
    // another report, which the comparison with a one-element list checks.
    EXPECT_TRUE(ads.CloseFullScreen());
    EXPECT_FALSE(ads.CloseFullScreen());
    ads.Tick(10.f);
    EXPECT_EQ(reports, std::vector<bool>{c.watched});
    EXPECT_FALSE(ads.fullScreen());
  }
}

TEST_F(AdMediationTest, RewardedVideoCannotBeSkippedForItsFirstThreeSeconds) {
  ads.Initialize();
  ads.ShowRewardedVideo([](bool) {});
  ASSERT_TRUE(ads.fullScreen());
  EXPECT_EQ(ads.fullScreen()->promotion.level, 7);
  EXPECT_FALSE(ads.CloseFullScreen());
  // 179 ticks of 1/60 s come to about 2.98 s, so the ad is still locked; the 180th reaches 3 s.
  for (int i = 0; i < 179; ++i) ads.Tick(1.f / 60.f);
  EXPECT_FALSE(ads.fullScreen()->closable);
  ads.Tick(1.f / 60.f);
  EXPECT_TRUE(ads.fullScreen()->closable);
  EXPECT_TRUE(ads.CloseFullScreen());
}

TEST_F(AdMediationTest, RewardedVideosWaitThreeMinutesOfPlayAndNeedSomethingToPromote) {
  ads.Initialize();
  std::vector<bool> reports;
  const auto show = [&] { ads.ShowRewardedVideo([&](bool watched) { reports.push_back(watched); }); };
  show();
  ads.Tick(AdMediation::kRewardedVideoSeconds);
  ASSERT_TRUE(ads.CloseFullScreen());

  ads.Tick(600.f);  // real time spent on cards and menus is not play
  // One second short of the required gap, so the single second added further down is what makes
  // the video available.
  ads.AddPlayTime(AdMediation::kRewardedVideoPlaySecondsApart - 1.f);
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
  EXPECT_TRUE(ads.IsInterstitialAvailable()) << "the cap is the rewarded videos' own";
  show();
  EXPECT_FALSE(ads.fullScreen());
  ads.AddPlayTime(1.f);
  EXPECT_TRUE(ads.IsRewardedVideoAvailable());

  ads.SetTargeting(&NothingToPromote);
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
  EXPECT_FALSE(ads.IsInterstitialAvailable());
  show();
  EXPECT_FALSE(ads.fullScreen());
  // The first entry is the video watched to its end. The other two are requests refused at once,
  // one by the play-time gap and one for lack of a promotion; refused requests still count in
  // rewardedVideoRequests.
  EXPECT_EQ(reports, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(ads.rewardedVideoRequests(), 3);
}

TEST_F(AdMediationTest, TheBannerPromotesTheStepTheFullScreenAdsDo) {
  ads.Initialize();
  ads.ShowBanner(BannerPosition::Bottom, BannerType::Smart);
  ads.ShowInterstitial();
  ASSERT_TRUE(ads.banner() && ads.banner()->promotion && ads.fullScreen());
  EXPECT_EQ(ads.banner()->promotion->step, ads.fullScreen()->promotion.step);
  EXPECT_EQ(ads.banner()->promotion->level, 7);
  EXPECT_EQ(ads.fullScreen()->promotion.level, 7);

  // With nothing to offer the banner still shows, promoting nothing.
  ads.SetTargeting(&NothingToPromote);
  // The banner is requested again after the targeting changes, so it is built from the new, empty
  // answer.
  ads.ShowBanner(BannerPosition::Top, BannerType::Smart);
  ASSERT_TRUE(ads.banner());
  EXPECT_FALSE(ads.banner()->promotion);
}

TEST_F(AdMediationTest, UnavailableAdsAnswerTheirCallbacksAtOnce) {
  kb::Reachability::SetOverride(NetworkReachability::NotReachable);
  ads.Initialize();
  std::vector<bool> reports;
  int closed = 0;
  ads.ShowRewardedVideo([&](bool watched) { reports.push_back(watched); });
  // The close callback runs even though no ad was shown, so a caller waiting on it can go on. The
  // next call passes no callback, which must be accepted too.
  ads.ShowInterstitial([&] { ++closed; });
  ads.ShowInterstitial();
  EXPECT_EQ(reports, std::vector<bool>{false});
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(ads.fullScreen());
}

TEST_F(AdMediationTest, InterstitialClosesOnlyAfterItsCountdown) {
  ads.Initialize();
  int closed = 0;
  std::vector<bool> reports;
  // The close callback may show the next ad straight away.
  ads.ShowInterstitial([&] {
    ++closed;
    ads.ShowRewardedVideo([&](bool watched) { reports.push_back(watched); });
  });
  ASSERT_TRUE(ads.fullScreen());
  EXPECT_EQ(ads.fullScreen()->kind, FullScreenAdKind::Interstitial);
  EXPECT_FALSE(ads.fullScreen()->closable);

  // A second full-screen ad waits its turn: it is not available, and says so at once.
  ads.ShowRewardedVideo([&](bool watched) { reports.push_back(watched); });
  EXPECT_EQ(reports, std::vector<bool>{false});

  // Stops half a second before the countdown ends, where a close is refused and the callback has
  // not run.
  ads.Tick(AdMediation::kInterstitialSeconds - 0.5f);
  EXPECT_FALSE(ads.CloseFullScreen());
  EXPECT_EQ(closed, 0);
  ads.Tick(0.5f);
  EXPECT_TRUE(ads.fullScreen()->closable);
  EXPECT_TRUE(ads.CloseFullScreen());
  EXPECT_EQ(closed, 1);
  // The video opened by the callback must still be there once CloseFullScreen has returned, so
  // nothing may clear the slot after the callback.
  ASSERT_TRUE(ads.fullScreen());
  EXPECT_EQ(ads.fullScreen()->kind, FullScreenAdKind::RewardedVideo);
}

TEST_F(AdMediationTest, InitializeManyTimesIsHarmless) {
  kb::Log::Capture capture;
  ads.SetUserConsent(true);
  ads.SetCCPAConsent(true);
  ads.Initialize();
  ads.ShowBanner(BannerPosition::Top, BannerType::Smart);
  for (int pass = 0; pass < 4; ++pass) {
    ads.SetUserConsent(true);
    ads.SetCCPAConsent(true);
    ads.Initialize();
  }
  // One call before the loop and four inside it are all counted, yet the banner stays up and the
  // ready line is logged once.
  EXPECT_EQ(ads.initializeCalls(), 5);
  EXPECT_TRUE(ads.userConsent() && ads.ccpaConsent());
  ASSERT_TRUE(ads.banner());
  EXPECT_EQ(ads.banner()->position, BannerPosition::Top);
  EXPECT_TRUE(ads.IsRewardedVideoAvailable());
  int ready = 0;
  for (const auto& line : capture.lines()) ready += line.starts_with("house ads: ready");
  EXPECT_EQ(ready, 1);
}

}  // namespace
