#pragma once
// A place to drive the bus until the maps arrive: an asphalt apron with kerb-coloured lane
// marks, a sun, the sky, the bus at the centre and a chase camera behind it.
#include "content/vehicles/CityBus.h"

namespace kb::content {

CityBus BuildDrivingGround(Scene& scene);

}  // namespace kb::content
