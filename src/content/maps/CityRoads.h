#pragma once
// The city's paving: road surfaces with their markings, junctions and roundabouts, zebra
// crossings, raised blocks whose edges are kerbs, crash barriers, and water.
#include "content/maps/MapData.h"

namespace kb {
class Scene;
class Transform;
}  // namespace kb

namespace kb::content {

void BuildRoads(Scene& scene, Transform& parent, const MapData& map);
void BuildBlocks(Scene& scene, Transform& parent, const MapData& map);

}  // namespace kb::content
