#include "content/levels/LevelPlan.h"

#include "game_flow/ProgressKeys.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace kb::content {

void CheckRanges(const BrakeZone& zone) {
  json_detail::RequireRange("BrakeZone", "radius", zone.radius, 1.f, 200.f);
  json_detail::RequireRange("BrakeZone", "speed", zone.speed, 3.f, 120.f);
}

KB_JSON_FIELDS(BrakeZone, position, radius, speed)
KB_JSON_FIELDS(LevelPlan, via, brakeZones, dusk)
KB_JSON_FIELDS(LevelPlans, levels)

const LevelPlan* PlanOf(int level) {
  if (level < 1 || level > ProgressKeys::kLastLevel) return nullptr;  // no level chosen: nothing to plan
  // A file that cannot be read is logged by the loader and reads as no plans.
  const auto plans = Resources::Load<LevelPlans>(kLevelPlansAsset);
  if (level < 1 || level > static_cast<int>(plans->levels.size())) {
    Log::Error("{} has no plan for level {}", kLevelPlansAsset, level);
    return nullptr;
  }
  return &plans->levels[static_cast<std::size_t>(level - 1)];
}

}  // namespace kb::content
