#pragma once
// The off-road map's villages (OffroadMap::villages): the farm models set on the terrain,
// fenced gardens with shrubs and a tree, all of a village drawn as one merged mesh, with a
// box collider for each building and each run of fence.
#include "content/maps/BuildingLook.h"
#include "content/maps/OffroadMap.h"

#include <optional>
#include <vector>

#include "content/maps/MergedMesh.h"
#include "platform/core/Math.h"

namespace kb {
class Scene;
class Transform;
}  // namespace kb

namespace kb::content {

class OffroadGround;

// Each village's merged mesh once made (one entry a village, empty until drawn), kept for
// the builds that follow on the same map and ground (a restart, the next level): the same
// inputs make the same mesh, so it is made only once.
using VillageMeshes = std::vector<std::optional<MergedMesh::Parts>>;

// Hidden: the colliders only, without the merged mesh. `made` holds the meshes from earlier
// builds on the same map and ground, and takes those this one makes.
void BuildVillages(Scene& scene, Transform& root, const OffroadMap& map, const OffroadGround& ground,
                   BuildingLook look, VillageMeshes& made);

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
