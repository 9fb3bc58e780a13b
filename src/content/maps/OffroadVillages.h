#pragma once
// The off-road map's villages (OffroadMap::villages): the farm models set on the terrain,
// fenced gardens with shrubs and a tree, all of a village drawn as one merged mesh, with a
// box collider for each building and each run of fence.
#include "content/maps/BuildingLook.h"
#include "content/maps/OffroadMap.h"

namespace kb {
class Scene;
class Transform;
}  // namespace kb

namespace kb::content {

class OffroadGround;

// Hidden: the colliders only, without the merged mesh.
void BuildVillages(Scene& scene, Transform& root, const OffroadMap& map, const OffroadGround& ground,
                   BuildingLook look = BuildingLook::Drawn);

// Whether (x, z) lies within `margin` of a village's building or garden: the scatter keeps
// out of them.
bool InVillage(const OffroadMap& map, float x, float z, float margin);

}  // namespace kb::content
