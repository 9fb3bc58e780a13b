#pragma once
// NavMeshArea marks what the vehicles' navigation mesh makes of the static colliders on
// its object and every object below it: drivable ground (roads, tracks, grass) or not
// (buildings, water, anything a vehicle must go round).
//
// Without a mark, terrain colliders are drivable and every other static collider is an
// obstacle, so a map marks its ground slabs and roads; triggers and colliders on rigid
// bodies never count.
#include "platform/core/Component.h"

namespace kb {

class NavMeshArea final : public Component {
 public:
  bool drivable = true;
};

}  // namespace kb
