#pragma once
// Whether a map's merged buildings are drawn. A level never shows the other map, and merging
// is most of a map's build: hidden, a building is only its collider, so the physics and the
// navigation mesh are the same either way.
namespace kb::content {

// `Far` draws only the far stand-in, for a backdrop that never comes near the camera.
enum class BuildingLook { Drawn, Far, Hidden };

}  // namespace kb::content
