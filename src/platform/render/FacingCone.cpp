#include "platform/render/FacingCone.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace kb {
namespace {

// How near the eye may come to the plane of the group's hindmost face before the test
// keeps it, in metres: a face seen edge-on draws nothing either way.
constexpr float kMargin = 1e-3f;

}  // namespace

FacingCone ConeOf(const glm::vec3* points, std::size_t count, const std::vector<glm::vec3>& faceNormals) {
  FacingCone cone;
  if (faceNormals.empty()) return cone;
  glm::vec3 sum(0.0f), lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const glm::vec3& n : faceNormals) sum += n;
  for (std::size_t i = 0; i < count; ++i) {
    lo = glm::min(lo, points[i]);
    hi = glm::max(hi, points[i]);
  }
  cone.center = (lo + hi) * 0.5f;
  cone.extents = (hi - lo) * 0.5f;
  const float length = glm::length(sum);
  if (length < 1e-6f) return cone;
  cone.axis = sum / length;
  // The widest chord, compared squared: one root for the group.
  float widest = 0.0f;
  for (const glm::vec3& n : faceNormals)
    if (n != glm::vec3(0.0f)) widest = std::max(widest, glm::dot(n - cone.axis, n - cone.axis));
  cone.spread = std::sqrt(widest);
  cone.backmost = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < count; ++i) cone.backmost = std::min(cone.backmost, glm::dot(cone.axis, points[i]));
  return cone;
}

bool TurnedAwayFrom(const FacingCone& cone, glm::vec3 eye) {
  // For a face of normal n through a point p of the group: n·(p - eye) ≥ axis·(p - eye) -
  // spread·|p - eye|, and both terms are bounded over the whole group.
  const float farthest = glm::length(cone.center - eye) + glm::length(cone.extents);
  return glm::dot(cone.axis, eye) < cone.backmost - cone.spread * farthest - kMargin;
}

bool TurnedAwayFromLight(const FacingCone& cone, glm::vec3 towardLight) {
  return glm::dot(cone.axis, towardLight) < -cone.spread * glm::length(towardLight) - 1e-6f;
}

}  // namespace kb
