#pragma once
// The city bus's lamps (head, brake, reversing and indicator lamps with glowing lenses) and
// its exhaust, hung under its chassis so they lean with the body.
#include "platform/core/Scene.h"

namespace kb::content {

// `body` is the chassis; its origin sits at the ground midway along the bus, +z forward.
// With the bus's model instance under it (`model`), a lamp sits at the model's node of the
// same name and glows through that node's renderer; without one, each lamp gets a boxed lens.
void AddCityBusLampsAndExhaust(Scene& scene, Transform& body, Transform* model = nullptr);

}  // namespace kb::content
