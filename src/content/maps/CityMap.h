#pragma once
// The city map's scene: assets/maps/city.json built into objects under one root.
#include "content/maps/BuildingLook.h"

namespace kb {
class GameObject;
class Scene;
}  // namespace kb

namespace kb::content {

struct MapData;

inline constexpr const char* kCityMapAsset = "maps/city";

// Ground, blocks, roads, buildings, props and lights of `map`, under a root named `rootName`;
// the buildings drawn or only solid. With `countrysideEast` the off-road map is shown beside the
// city: its terrain and plain are the land east of the city's edge, so the city's own outskirts
// stop there.
GameObject& BuildCityMap(Scene& scene, const MapData& map, const char* rootName, bool countrysideEast,
                         BuildingLook buildings = BuildingLook::Drawn);

}  // namespace kb::content
