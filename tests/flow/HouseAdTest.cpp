/*
 * Checks which promotion a house ad carries and when a failed level may show one. One test writes
 * saved progress and asks NextStepForPlayer directly; the others load a level and run simulated
 * seconds through its pause or its fail sequence. The fixture holds the one AdMediation object by
 * reference, so its request count and play clock carry on across the level loads within a test.
 */
#include <gtest/gtest.h>

#include "game_flow/GamePlayManager.h"
#include "game_flow/HouseAdTargeting.h"
#include "game_flow/ProgressKeys.h"
#include "kb_testing/FlowFixture.h"
#include "platform/core/Time.h"

namespace kb {
namespace {

using Step = HouseAdPromotion::Step;

struct HouseAds : testing::FlowFixture {
  AdMediation& ads = AdMediation::Get();

  // Fails the level as the fail volume does and runs its sequence to the end.
  void FailLevel() {
    Find<GamePlayManager>().FailLevel();
    // The rewarded video is asked for after the fail panel's delay, as the last step of the
    // sequence. Stopping at the delay itself would return before the request is counted.
    fx.Seconds(GamePlayManager::kFailDelaySeconds + 0.6);
  }
  void CloseAd() {
    // The full skip delay has to pass before the close is expected to succeed. A failed ASSERT
    // here leaves only this helper, not the test that called it.
    ads.Tick(AdMediation::kRewardedVideoSkipAfterSeconds);
    ASSERT_TRUE(ads.CloseFullScreen());
  }
};

// While the played track has a locked level, its first one is promoted: playing 14 with off-road
// open to 15 gives 16. Once that track is all open, the other map's highest open level is named
// instead.
TEST_F(HouseAds, PromoteTheNextStepTheSavedProgressLeaves) {
  const struct {
    int played, highestCity, highestOffroad;
    std::optional<HouseAdPromotion> promoted;
  } cases[] = {
      {1, 1, 11, HouseAdPromotion{Step::LockedLevel, 2}},
      {3, 5, 11, HouseAdPromotion{Step::LockedLevel, 6}},
      {14, 5, 15, HouseAdPromotion{Step::LockedLevel, 16}},
      {10, 10, 13, HouseAdPromotion{Step::OtherMap, 13}},   // the city all open
      {20, 4, 20, HouseAdPromotion{Step::OtherMap, 4}},     // the trail all open
      {7, 11, 21, std::nullopt},                            // everything open: nothing left to promote
      {2, -3, 11, HouseAdPromotion{Step::LockedLevel, 2}},  // damaged progress reads as the first level
  };
  Session::Current().levelsPlayed = 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.played);
    MenuManager::levelNumber = c.played;
    Prefs::SetInt(ProgressKeys::kUnlockedCity, c.highestCity);
    Prefs::SetInt(ProgressKeys::kUnlockedOffroad, c.highestOffroad);
    const auto promoted = NextStepForPlayer();
    ASSERT_EQ(promoted.has_value(), c.promoted.has_value());
    // The assertion above has matched the two optionals, so past this line both hold a value.
    if (!promoted) continue;
    EXPECT_EQ(promoted->step, c.promoted->step);
    EXPECT_EQ(promoted->level, c.promoted->level);
  }
}

TEST_F(HouseAds, NoneOnTheFirstLevelPlayedThenAtMostOneEveryThreeMinutesOfPlay) {
  LoadLevel(1);
  FailLevel();
  EXPECT_EQ(ads.rewardedVideoRequests(), 1);
  EXPECT_FALSE(ads.fullScreen()) << "the first level played shows no ad";

  LoadLevel(1);  // a restart is the second level played
  FailLevel();
  ASSERT_TRUE(ads.fullScreen());
  EXPECT_EQ(ads.fullScreen()->kind, FullScreenAdKind::RewardedVideo);
  EXPECT_EQ(ads.fullScreen()->promotion.step, Step::LockedLevel);
  EXPECT_EQ(ads.fullScreen()->promotion.level, 2);
  CloseAd();

  LoadLevel(1);
  FailLevel();
  // The request is counted for each failed level, even when no ad comes of it.
  EXPECT_EQ(ads.rewardedVideoRequests(), 3);
  EXPECT_FALSE(ads.fullScreen()) << "a few seconds of play after the last one";
  ads.AddPlayTime(AdMediation::kRewardedVideoPlaySecondsApart);
  EXPECT_TRUE(ads.IsRewardedVideoAvailable());
}

TEST_F(HouseAds, PlayTimeCountsOnlyWhileTheLevelRunsUnpaused) {
  LoadLevel(1);
  const double start = ads.playSeconds();
  fx.Seconds(10.0);
  EXPECT_NEAR(ads.playSeconds() - start, 10.0, 0.1);

  Click("PauseButton");
  fx.Seconds(1.0);  // the clock freezes half a second into the pause
  const double paused = ads.playSeconds();
  fx.Seconds(30.0);
  EXPECT_EQ(ads.playSeconds(), paused);
  Click("ResumeButton");

  FailLevel();
  const double ended = ads.playSeconds();
  fx.Seconds(30.0);
  EXPECT_EQ(ads.playSeconds(), ended) << "the fail card is not play";
}

}  // namespace
}  // namespace kb
