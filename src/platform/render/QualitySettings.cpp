#include "platform/render/QualitySettings.h"

#include <algorithm>
#include <array>

namespace kb::QualitySettings {
namespace {

constexpr std::array<std::string_view, kLevelCount> kNames{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
int current = kLevelCount - 1;

}  // namespace

int GetQualityLevel() { return current; }

void SetQualityLevel(int index) { current = std::clamp(index, 0, kLevelCount - 1); }

std::string_view LevelName(int index) { return kNames.at(static_cast<std::size_t>(std::clamp(index, 0, kLevelCount - 1))); }

}  // namespace kb::QualitySettings
