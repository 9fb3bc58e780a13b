#pragma once
// WaypointPath: an ordered list of waypoints, each a scene object. Positions are read live,
// so a path whose waypoints are children of the bus rides with the bus. With no waypoints
// listed, the path's own children are its waypoints, in order.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace kb {

class WaypointPath : public Component {
 public:
  std::vector<Ref<GameObject>> waypoints;

  std::size_t count() const;
  // World position of waypoint `index` now.
  Vec3 Point(std::size_t index) const;
};

}  // namespace kb
