#pragma once
// The six planes of a view-projection, for box culling.
#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Bounds.h"

namespace kb {

class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection);
  // False only when the box is wholly outside one plane.
  bool Intersects(const Bounds& box) const;
  bool IntersectsSphere(glm::vec3 center, float radius) const;

 private:
  std::array<glm::vec4, 6> planes_;
};

}  // namespace kb
