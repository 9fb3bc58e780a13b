#pragma once
// The city map's scene: assets/maps/city.json built into objects under one root.
namespace kb {
class GameObject;
class Scene;
}  // namespace kb

namespace kb::content {

struct MapData;

inline constexpr const char* kCityMapAsset = "maps/city";

// Ground, blocks, roads, buildings, props and lights of `map`, under a root named `rootName`.
GameObject& BuildCityMap(Scene& scene, const MapData& map, const char* rootName);

}  // namespace kb::content
