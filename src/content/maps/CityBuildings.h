#pragma once
// Buildings assembled from the building kit (3 m bays and storeys), each merged into one
// object with a box collider the bus and the cameras meet.
#include <vector>

#include "content/maps/BuildingLook.h"
#include "content/maps/MapData.h"

namespace kb {
class Scene;
class Transform;
}  // namespace kb

namespace kb::content {

// Assembles the drawn look of every building of a map not yet made this run, on a few
// threads at once, for BuildBuilding to place.
void AssembleBuildings(const std::vector<MapBuilding>& buildings);
void BuildBuilding(Scene& scene, Transform& parent, const MapBuilding& building, int index,
                   BuildingLook look = BuildingLook::Drawn);

}  // namespace kb::content
