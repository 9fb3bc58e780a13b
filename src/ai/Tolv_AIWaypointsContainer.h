#pragma once
// The ordered waypoints an AI driver follows lap after lap; only their positions count.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace kb {

class Tolv_AIWaypointsContainer final : public Component {
 public:
  std::vector<Ref<GameObject>> waypoints;
};

}  // namespace kb
