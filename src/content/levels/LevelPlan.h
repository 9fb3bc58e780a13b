#pragma once
// Each level's plan: assets/levels/LevelPlans.json, one entry per level in level order, with
// the autopilot's way between the stations, its brake zones and the time of day. (Traffic
// comes from the map's lane loops: assets/levels/Traffic.json, docs/traffic.md.)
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

struct LevelPlan {
  // Per station, in route order, the road points ([x, z]) the autopilot drives through on
  // its way there: they keep it on the roads the route takes (round the roundabout, over a
  // bridge) where the shortest way across the map would leave them.
  std::vector<std::vector<std::array<float, 2>>> via;
  std::vector<BrakeZone> brakeZones;
  bool dusk = false;  // the sun low, the street lights lit
};
KB_JSON_READER(LevelPlan);

struct LevelPlans {
  std::vector<LevelPlan> levels;
};
KB_JSON_READER(LevelPlans);

inline constexpr const char* kLevelPlansAsset = "levels/LevelPlans";

// The plan of `level`, or nullptr (logged) when the file or its entry is missing.
const LevelPlan* PlanOf(int level);

}  // namespace kb::content
