#pragma once
// The autopilot (--autopilot): an AI driver takes the player's bus through the level's
// stations in order, the way the game demonstrates itself and the way a headless run shows
// that a level can be finished. The gameplay scene engages it when the session's settings
// ask for it (the program's --autopilot). The route is the level plan's: the road points on
// the way to each station, then the station; its brake zones slow the bus before each
// station so it rolls into the station's volume, where the station holds it as it would
// hold a player.
#include <vector>

#include "content/levels/LevelPlan.h"
#include "platform/core/Math.h"

namespace kb {
class GameObject;
class Scene;
class Tolv_AICarController;
}  // namespace kb

namespace kb::content {

struct AutopilotRoute {
  // The points driven through in order; those with `grounded` set are put on the ground
  // under them when the level starts (the plan gives road points without a height).
  struct Point {
    Vec3 at{0.f};
    bool grounded = false;
  };
  std::vector<Point> points;
  std::vector<BrakeZone> brakeZones;
};

// The route of `level`: its plan's road points and brake zones round the centres of its
// stations' volumes. A level without a plan drives straight from station to station.
AutopilotRoute LevelRoute(int level);

// The AI driver on `bus` (which must carry its vehicle controller) over `route`. Call while
// the scene is being built, so the driver wakes with its route in place.
Tolv_AICarController& EngageAutopilot(Scene& scene, GameObject& bus, const AutopilotRoute& route);

}  // namespace kb::content
