#pragma once
// Buildings assembled from the building kit (3 m bays and storeys), each merged into one
// object with a box collider the bus and the cameras meet.
#include "content/maps/MapData.h"

namespace kb {
class Scene;
class Transform;
}  // namespace kb

namespace kb::content {

// Whether the buildings are drawn. A level on the other map never shows the city, and the
// merged meshes are most of the city's build: hidden, a building is only its collider, so the
// physics and the navigation mesh are the same either way.
enum class BuildingLook { Drawn, Hidden };

void BuildBuilding(Scene& scene, Transform& parent, const MapBuilding& building, int index,
                   BuildingLook look = BuildingLook::Drawn);

}  // namespace kb::content
