/*
 * Turns one level's entry in the traffic plans into scene objects: a tagged manager, a child for
 * each path and, under that, an object for each waypoint. Each WaypointPath lists its points in
 * plan order. The brake zones are declared for reading beside the paths, but BuildLevelTraffic
 * places nothing for them.
 */
#include "content/levels/LevelTraffic.h"

#include <fmt/format.h>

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
KB_JSON_FIELDS(LevelTrafficPlan, paths, brakeZones)
KB_JSON_FIELDS(TrafficPlans, levels)

GameObject* BuildLevelTraffic(Scene& scene, GameObject& levelRoot, int level) {
  std::shared_ptr<const TrafficPlans> plans;
  try {
    plans = Resources::Load<TrafficPlans>(kTrafficPlansAsset);
  } catch (const ContentFault& fault) {
    Log::Error("the traffic plans could not be read ({}); the level has no traffic paths", fault.what());
    return nullptr;
  }
  // Levels count from 1 and the list from 0: with three entries, level 3 reads index 2, while 0 or
  // 4 returns null before any object is created.
  if (level < 1 || level > static_cast<int>(plans->levels.size())) {
    Log::Error("{} has no traffic plan for level {}", kTrafficPlansAsset, level);
    return nullptr;
  }
  const LevelTrafficPlan& plan = plans->levels[static_cast<std::size_t>(level - 1)];
  GameObject& manager = scene.CreateGameObject("PathManager", &levelRoot.transform());
  manager.SetTag("PathManager");
  for (std::size_t i = 0; i < plan.paths.size(); ++i) {
    GameObject& pathObject = scene.CreateGameObject(fmt::format("Traffic Path {}", i + 1), &manager.transform());
    auto& path = pathObject.AddComponent<WaypointPath>();
    for (const auto& p : plan.paths[i]) {
      GameObject& point = scene.CreateGameObject("Waypoint", &pathObject.transform());
      // The plan holds world coordinates, so this sets the world position, not the local one.
      point.transform().SetPosition({p[0], p[1], p[2]});
      path.waypoints.emplace_back(&point);
    }
  }
  return &manager;
}

}  // namespace kb::content
