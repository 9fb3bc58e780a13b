#pragma once
// The autopilot (--autopilot): an AI driver takes the player's bus through the level's
// stations in order, the way the game demonstrates itself and the way a headless run shows
// that a level can be finished. The gameplay scene engages it when the session's settings
// ask for it (the program's --autopilot). The route is the bus's start and then each station; a brake
// zone round each station slows the bus so it rolls into the station's volume, where the
// station holds it as it would hold a player.
#include <vector>

#include "platform/core/Math.h"

namespace kb {
class GameObject;
class Scene;
class Tolv_AICarController;
}  // namespace kb

namespace kb::content {

// The AI driver on `bus` (which must carry its vehicle controller) over `stations`, the
// centres of the stations' volumes in the order the level visits them. Call while the
// scene is being built, so the driver wakes with its route in place.
Tolv_AICarController& EngageAutopilot(Scene& scene, GameObject& bus, const std::vector<Vec3>& stations);

}  // namespace kb::content
