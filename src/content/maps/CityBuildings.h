#pragma once
// Buildings assembled from the building kit (3 m bays and storeys), each merged into one
// object with a box collider the bus and the cameras meet.
#include "content/maps/BuildingLook.h"
#include "content/maps/MapData.h"

namespace kb {
class Scene;
class Transform;
}  // namespace kb

namespace kb::content {

void BuildBuilding(Scene& scene, Transform& parent, const MapBuilding& building, int index,
                   BuildingLook look = BuildingLook::Drawn);

}  // namespace kb::content
