/*
 * Merges boxes by their corners and refits a box after a matrix moves it.
 */
#include "platform/render/Bounds.h"

#include <glm/common.hpp>

namespace kb {

void Bounds::Encapsulate(const Bounds& other) {
  *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

Bounds Bounds::Transformed(const glm::mat4& m) const {
  const glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
  glm::vec3 e{0.0f};
  for (int axis = 0; axis < 3; ++axis) {
    // Absolute values keep rotated extents positive: (2, 1, 0) turned 90 degrees about z becomes
    // (1, 2, 0).
    e += glm::abs(glm::vec3(m[axis])) * extents[axis];
  }
  return {c, e};
}

}  // namespace kb
