#pragma once
// The farm work of the level being played, from assets/levels/Traffic.json: the crop
// fields of its map and the harvester cutting through them.
namespace kb {
class Scene;
class Terrain;
}

namespace kb::content {

// Nothing for a map without fields; a fault in the data is logged and builds nothing. The
// crops, the harvester and its route are set on `terrain`, the map's ground (none: the flat
// ground at 0).
void BuildFarm(Scene& scene, int level, const Terrain* terrain);

}  // namespace kb::content
