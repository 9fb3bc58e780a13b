#pragma once
// Each level's plan: assets/levels/LevelPlans.json, one entry per level in level order, with
// the autopilot's brake zones and the time of day. (Traffic comes from the map's lane loops:
// assets/levels/Traffic.json, docs/traffic.md.)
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
