#pragma once
// The farm work of the level being played, from assets/levels/Traffic.json: the crop
// fields of its map and the harvester cutting through them.
namespace kb {
class Scene;
}

namespace kb::content {

// Nothing for a map without fields; a fault in the data is logged and builds nothing.
void BuildFarm(Scene& scene, int level);

}  // namespace kb::content
