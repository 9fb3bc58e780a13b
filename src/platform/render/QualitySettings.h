#pragma once
// The graphics quality list: levels 0 (lowest) to kLevelCount - 1 (highest), picked by
// index at run time. The renderer reads the current level when it draws; what each level
// turns on is the renderer's business.
#include <string_view>

namespace kb::QualitySettings {

inline constexpr int kLevelCount = 6;

// The current level, kLevelCount - 1 until someone picks another.
int GetQualityLevel();
// Picks a level; an index outside the list is clamped into it.
void SetQualityLevel(int index);
std::string_view LevelName(int index);

}  // namespace kb::QualitySettings
