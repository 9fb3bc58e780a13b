#pragma once
// Each level's traffic paths and the autopilot's brake zones: assets/levels/Traffic.json, one
// entry per level in level order. The two paths hang under the level's object tagged
// "PathManager" (child 0 the first path, child 1 the second); traffic drives them across the
// bus's route.
#include <array>
#include <vector>

#include "platform/core/Resources.h"

namespace kb {
class GameObject;
class Scene;
}  // namespace kb

namespace kb::content {

// Where the autopilot slows: a disc on the route and the speed to hold inside it.
struct BrakeZone {
  std::array<float, 2> position{0.f, 0.f};  // x, z
  float radius = 15.f;                      // m
  float speed = 25.f;                       // km/h
};
KB_JSON_READER(BrakeZone);

struct LevelTrafficPlan {
  std::vector<std::vector<std::array<float, 3>>> paths;  // two waypoint lists, world [x, y, z]
  std::vector<BrakeZone> brakeZones;
};
KB_JSON_READER(LevelTrafficPlan);

struct TrafficPlans {
  std::vector<LevelTrafficPlan> levels;
};
KB_JSON_READER(TrafficPlans);

inline constexpr const char* kTrafficPlansAsset = "levels/Traffic";

// The level's "PathManager" with its two paths under `levelRoot`; a level without a plan logs
// the fault once and gets none.
GameObject* BuildLevelTraffic(Scene& scene, GameObject& levelRoot, int level);

}  // namespace kb::content
