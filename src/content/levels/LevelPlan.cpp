#include "content/levels/LevelPlan.h"

#include <fmt/format.h>

#include "game_flow/ProgressKeys.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/paths/WaypointPath.h"

namespace kb::content {

void CheckRanges(const BrakeZone& zone) {
  json_detail::RequireRange("BrakeZone", "radius", zone.radius, 1.f, 200.f);
  json_detail::RequireRange("BrakeZone", "speed", zone.speed, 3.f, 120.f);
}

KB_JSON_FIELDS(BrakeZone, position, radius, speed)
KB_JSON_FIELDS(LevelPlan, paths, brakeZones, dusk)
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

GameObject& BuildLevelTraffic(Scene& scene, GameObject& levelRoot, const LevelPlan& plan) {
  GameObject& manager = scene.CreateGameObject("PathManager", &levelRoot.transform());
  manager.SetTag("PathManager");
  for (std::size_t i = 0; i < plan.paths.size(); ++i) {
    GameObject& pathObject = scene.CreateGameObject(fmt::format("Traffic Path {}", i + 1), &manager.transform());
    auto& path = pathObject.AddComponent<WaypointPath>();
    for (const auto& p : plan.paths[i]) {
      GameObject& point = scene.CreateGameObject("Waypoint", &pathObject.transform());
      point.transform().SetPosition({p[0], p[1], p[2]});
      path.waypoints.emplace_back(&point);
    }
  }
  return manager;
}

}  // namespace kb::content
