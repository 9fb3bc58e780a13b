#include <gtest/gtest.h>

#include "game_flow/LevelProgress.h"
#include "game_flow/MenuManager.h"
#include "game_flow/ProgressKeys.h"
#include "game_flow/Timer.h"
#include "platform/prefs/Prefs.h"

namespace kb {
namespace {

TEST(LevelProgress, CompletingTheHighestOpenLevelOpensTheNextOfItsTrack) {
  struct Case {
    int level, city, offroad;  // before
    int cityAfter, offroadAfter;
  } cases[] = {
      {3, 3, 11, 4, 11},     // highest open city level
      {2, 4, 11, 4, 11},     // an earlier level changes nothing
      {10, 10, 11, 11, 11},  // the last city level; button 10 is then open by both rules
      {11, 11, 11, 11, 12},  // the first off-road level
      {7, 7, 11, 8, 11},     // a city level never moves the off-road bound
      {20, 11, 20, 11, 21},  // the last level: nothing further opens
      {15, 11, 14, 11, 15},  // beyond the open range still raises by one
  };
  for (const Case& c : cases) {
    Prefs::OpenInMemory();
    Prefs::SetInt(ProgressKeys::kUnlockedCity, c.city);
    Prefs::SetInt(ProgressKeys::kUnlockedOffroad, c.offroad);
    MenuManager::levelNumber = c.level;
    Timer::GameOverChecker = Timer::kNothingPending;
    Timer::stop = false;

    CompleteLevel();

    EXPECT_EQ(Prefs::GetInt(ProgressKeys::kUnlockedCity), c.cityAfter) << "level " << c.level;
    EXPECT_EQ(Prefs::GetInt(ProgressKeys::kUnlockedOffroad), c.offroadAfter) << "level " << c.level;
    EXPECT_EQ(Timer::GameOverChecker, Timer::kLevelCompleted);
    EXPECT_TRUE(Timer::stop);
  }
  Prefs::Close();
}

}  // namespace
}  // namespace kb
