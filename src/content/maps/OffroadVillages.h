#pragma once
// The off-road map's villages (OffroadMap::villages): the farm models set on the terrain,
// fenced gardens with shrubs and a tree, all of a village drawn as one merged mesh, with a
// box collider for each building and each run of fence.
#include "content/maps/BuildingLook.h"
#include "content/maps/OffroadMap.h"

#include <vector>

#include "platform/core/Math.h"

namespace kb {
class Scene;
class Transform;
}  // namespace kb

namespace kb::content {

class OffroadGround;

// Hidden: the colliders only, without the merged mesh.
void BuildVillages(Scene& scene, Transform& root, const OffroadMap& map, const OffroadGround& ground,
                   BuildingLook look = BuildingLook::Drawn);

// The ground the villages take: the scatter keeps out of it. Made once for a map (each
// building's footprint read from its model), then asked for thousands of points.
class VillagePlots {
 public:
  explicit VillagePlots(const OffroadMap& map);
  // Whether (x, z) lies within `margin` of a village's building or garden.
  bool Contains(float x, float z, float margin) const;

 private:
  struct Footprint {
    MapPoint at;
    Quat unturn;  // from the map's frame into the building's
    Vec3 center, extents;
  };
  struct Village {
    std::vector<Footprint> buildings;
    std::vector<OffroadGarden> gardens;
  };
  std::vector<Village> villages_;
};

}  // namespace kb::content
