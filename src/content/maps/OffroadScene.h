#pragma once
// The off-road map in the gameplay scene, built from its layout (content/maps/OffroadMap.h):
// the terrain with its collider and ground layers, water and its fail volumes, the scatter of
// trees, rocks and bushes (kept out of fields, tracks, water and villages), the wheat fields
// and the villages round the stations.
#include "content/maps/BuildingLook.h"

namespace kb {
class GameObject;
class Scene;
}  // namespace kb

namespace kb::content {

// Starts making the map's terrain (its heights, ground layers and chunk meshes) on a worker
// thread, for a BuildOffroad later in the same build to take.
void StartOffroadTerrain();
// The map's root object, named "OffRoad"; its villages drawn or only solid.
GameObject& BuildOffroad(Scene& scene, BuildingLook villages = BuildingLook::Drawn);

}  // namespace kb::content
