/*
 * Ends the level as completed: it signals the Timer, records the result and raises the saved bound
 * of the track.
 */
#include "game_flow/LevelProgress.h"

#include "game_flow/LevelResult.h"
#include "game_flow/MenuManager.h"
#include "game_flow/ProgressKeys.h"
#include "game_flow/Timer.h"
#include "platform/prefs/Prefs.h"

namespace kb {

void CompleteLevel() {
  const int level = MenuManager::levelNumber;
  Timer::GameOverChecker = Timer::kLevelCompleted;
  Timer::stop = true;
  EndLevel(LevelResult::Completed);

  // With 3 saved, finishing city level 3 stores 4, while replaying level 2 fails the test and
  // changes nothing.
  if (level >= Prefs::GetInt(ProgressKeys::kUnlockedCity) && level <= ProgressKeys::kLastCityLevel)
    Prefs::SetInt(ProgressKeys::kUnlockedCity, Prefs::GetInt(ProgressKeys::kUnlockedCity) + 1);

  // The off-road bound starts at 11, so only off-road levels can raise it.
  if (level >= Prefs::GetInt(ProgressKeys::kUnlockedOffroad))
    Prefs::SetInt(ProgressKeys::kUnlockedOffroad, Prefs::GetInt(ProgressKeys::kUnlockedOffroad) + 1);
}

}  // namespace kb
