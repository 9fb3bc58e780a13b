#pragma once
// Whether a map's merged buildings are drawn. A level never shows the other map, and merging
// is most of a map's build: hidden, a building is only its collider, so the physics and the
// navigation mesh are the same either way.
namespace kb::content {

enum class BuildingLook { Drawn, Hidden };

}  // namespace kb::content
