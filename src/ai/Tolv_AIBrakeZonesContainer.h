#pragma once
// Holds a route's brake zones together for whoever lays them out; nothing at run time.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace kb {

class Tolv_AIBrakeZonesContainer final : public Component {
 public:
  std::vector<Ref<GameObject>> brakeZones;
};

}  // namespace kb
