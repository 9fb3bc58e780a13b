#pragma once
// The menu's display buses: the city bus model in a livery, or, when the model does not
// load, a 12 m bus of simple shapes (painted body, window band, windscreen, roof, doors,
// bumpers, lamps and four wheels). Visual only: no colliders.
#include <string>

#include "platform/core/Math.h"

namespace kb {
class GameObject;
class Scene;
class Transform;
}  // namespace kb

namespace kb::content {

// Outer size of the bus body, metres: width (x), height (y), length (z).
inline constexpr Vec3 kBusSize{2.55f, 3.2f, 12.f};

// The four paints in the order of the bus choice: yellow, red, green, blue (yellow for any other).
Color BusPaint(int colour);

// A bus standing on y = 0 with its nose toward +z, under `parent`.
GameObject& BuildBusModel(Scene& scene, std::string name, Color paint, Transform* parent = nullptr);

}  // namespace kb::content
