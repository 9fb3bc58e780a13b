/*
 * Tells how many waypoints a path has and where each one is now; both methods choose between the
 * list and the children by the same test, so count() bounds the indices Point accepts.
 */
#include "platform/paths/WaypointPath.h"

#include "platform/core/ContentFault.h"
#include "platform/core/GameObject.h"

namespace kb {

std::size_t WaypointPath::count() const { return waypoints.empty() ? transform().childCount() : waypoints.size(); }

Vec3 WaypointPath::Point(std::size_t index) const {
  if (waypoints.empty()) {
    if (index >= transform().childCount())
      throw ContentFault("path '" + gameObject().name() + "' has no waypoint " + std::to_string(index));
    return transform().GetChild(index).position();
  }
  return At(waypoints, index, "WaypointPath.waypoints").transform().position();
}

}  // namespace kb
