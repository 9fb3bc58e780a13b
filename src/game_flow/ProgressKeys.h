#pragma once
// Preference keys of the saved progress (kept exactly: players' stores already hold them).
namespace kb::ProgressKeys {

// Highest open city level + 1 as a button bound: 1..11.
inline constexpr const char* kUnlockedCity = "UnLockedLevelsCity";
// Highest open off-road level + 1: 11..21.
inline constexpr const char* kUnlockedOffroad = "UnLockedLevelsOffroad";
// The scene to return to when a promotion closes.
inline constexpr const char* kSavedSceneBeforePromotion = "savedSceneBeforePromotion";
// Promotion triggers counted since the last promotion.
inline constexpr const char* kOpenSceneCountBeforePromotion = "openSceneCountBeforePromotion";

inline constexpr int kFirstCityLevel = 1;
inline constexpr int kLastCityLevel = 10;
inline constexpr int kFirstOffroadLevel = 11;
inline constexpr int kLastLevel = 20;

}  // namespace kb::ProgressKeys
