#pragma once
// A slow zone for AI drivers: the trigger volume on this object; a driver inside brakes
// toward targetSpeed.
#include "platform/core/Component.h"

namespace kb {

class Tolv_AIBrakeZone final : public Component {
 public:
  float targetSpeed = 50.f;  // km/h
};

}  // namespace kb
