#pragma once
// The traffic of the level being played, from assets/levels/Traffic.json (TrafficData.h):
// "PathManager" (tag "PathManager") holding the map's two lane loops as WaypointPaths, and
// the vehicles lined up in the lane behind the start of their path, standing until the
// route controller starts them (vehicles 0-3 on the first path, the rest on the second).
//
// A traffic vehicle (tag "Traffic"): a kinematic body with its box, a looping PathFollower
// that first drives up to its path, a SignalStop that waits at red lights, the model tinted
// and its wheels rolling, and ahead of it the child "Traffic Volume" (a trigger with
// NewTraffic and the car horn).
#include <vector>

#include "content/traffic/TrafficData.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Color.h"

namespace kb {
class GameObject;
class Scene;
class Terrain;
class Transform;
class WaypointPath;
}  // namespace kb

namespace kb::content {

// One vehicle of `kind` in `paint`, its root on the ground at `position` facing `heading` deg.
GameObject& BuildTrafficVehicle(Scene& scene, const TrafficKind& kind, Color paint, const Vec3& position,
                                float heading);

// "PathManager" with one child path per loop of `map`, in order, under `parent` (the level's
// root, so it comes and goes with the level) or at the scene's top. On `ground` (a map of
// hills) the paths follow the terrain, with a waypoint at least every few metres; without
// it they lie on the flat roads.
GameObject& BuildPathManager(Scene& scene, const MapTrafficData& map, Transform* parent = nullptr,
                             const Terrain* ground = nullptr);

// The path manager and vehicles of `level`'s map, on `ground` as above; the vehicles, for the
// route controller's `trafficVehicles`. No map for the level, or a fault in the data (logged),
// builds none.
std::vector<Ref<GameObject>> BuildTraffic(Scene& scene, int level, Transform* pathParent = nullptr,
                                          const Terrain* ground = nullptr);

}  // namespace kb::content
