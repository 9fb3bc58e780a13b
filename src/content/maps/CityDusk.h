#pragma once
// Evening over the city: a low warm sun, a dusky sky and haze, and every street light lit.
#include <memory>

namespace kb {
class GameObject;
class Material;
}  // namespace kb

namespace kb::content {

// Lowers and warms `sun`, lights the lamps of the street lights under `city` and returns
// the evening sky for the city.
std::shared_ptr<Material> MakeDusk(GameObject& city, GameObject& sun);

}  // namespace kb::content
