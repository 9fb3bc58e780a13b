#pragma once
// An axis-aligned box by centre and half-extents.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace kb {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half the size on each axis

  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  glm::vec3 size() const { return extents * 2.0f; }
  void Encapsulate(const Bounds& other);
  // The world box around this local box moved by `transform`.
  Bounds Transformed(const glm::mat4& transform) const;
  static Bounds FromMinMax(glm::vec3 lo, glm::vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
};

}  // namespace kb
