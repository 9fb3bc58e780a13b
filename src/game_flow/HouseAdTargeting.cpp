/*
 * Picks what a house ad promotes by comparing the saved progress of both maps, starting with the
 * map of the current level. GamePlayManager installs it as the targeting callback and counts the
 * levels it tests.
 */
#include "game_flow/HouseAdTargeting.h"

#include <algorithm>

#include "game_flow/MenuManager.h"
#include "game_flow/ProgressKeys.h"
#include "platform/prefs/Prefs.h"

namespace kb {
namespace {

struct Map {
  const char* key;
  int first;
  int last;

  // The saved value is the highest open level; a damaged or missing one reads as the first.
  int HighestOpen() const { return std::clamp(Prefs::GetInt(key, first), first, last); }
  // A finished city track is stored as 11 and clamped to 10, so nothing counts as locked; a stored
  // 4 leaves level 5 to promote.
  bool HasLockedLevel() const { return HighestOpen() < last; }
};

constexpr Map kCity{ProgressKeys::kUnlockedCity, ProgressKeys::kFirstCityLevel, ProgressKeys::kLastCityLevel};
constexpr Map kOffroad{ProgressKeys::kUnlockedOffroad, ProgressKeys::kFirstOffroadLevel, ProgressKeys::kLastLevel};

}  // namespace

std::optional<HouseAdPromotion> NextStepForPlayer() {
  if (Session::Current().levelsPlayed <= 1) return std::nullopt;
  const bool city = MenuManager::levelNumber <= ProgressKeys::kLastCityLevel;
  const Map& played = city ? kCity : kOffroad;
  const Map& other = city ? kOffroad : kCity;
  if (played.HasLockedLevel()) return HouseAdPromotion{HouseAdPromotion::Step::LockedLevel, played.HighestOpen() + 1};
  if (other.HasLockedLevel()) return HouseAdPromotion{HouseAdPromotion::Step::OtherMap, other.HighestOpen()};
  return std::nullopt;
}

}  // namespace kb
