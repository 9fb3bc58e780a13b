#pragma once
// The height of the ground a farm or a traffic loop is laid out on.
namespace kb {
class Terrain;
}

namespace kb::content {

// The world height of the ground at (x, z): the terrain's where the map has one, else the
// flat ground at 0.
float GroundHeight(const Terrain* terrain, float x, float z);

}  // namespace kb::content
