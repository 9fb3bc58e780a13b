#pragma once
// The city bus's lamps (head, brake, reversing and indicator lamps with glowing lenses) and
// its exhaust, hung under its chassis so they lean with the body.
#include "platform/core/Scene.h"

namespace kb::content {

// `body` is the chassis; its origin sits at the ground midway along the bus, +z forward.
void AddCityBusLampsAndExhaust(Scene& scene, Transform& body);

}  // namespace kb::content
