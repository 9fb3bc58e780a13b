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

glm::vec3 FaceNormal(const std::vector<glm::vec3>& p, const std::uint32_t* t) {
  const glm::vec3 n = glm::cross(p[t[1]] - p[t[0]], p[t[2]] - p[t[0]]);
  const float length = glm::length(n);
  return length > 1e-12f ? n / length : glm::vec3(0.0f);
}

FacingCone ConeOf(const std::vector<glm::vec3>& positions, const std::vector<std::uint32_t>& triangles) {
  FacingCone cone;
  if (triangles.size() < 3) return cone;
  glm::vec3 sum(0.0f), lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  std::vector<glm::vec3> normals;
  normals.reserve(triangles.size() / 3);
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    normals.push_back(FaceNormal(positions, &triangles[i]));
    sum += normals.back();
  }
  for (std::uint32_t v : triangles) {
    lo = glm::min(lo, positions[v]);
    hi = glm::max(hi, positions[v]);
  }
  cone.center = (lo + hi) * 0.5f;
  cone.extents = (hi - lo) * 0.5f;
  const float length = glm::length(sum);
  if (length < 1e-6f) return cone;
  cone.axis = sum / length;
  // The widest chord, compared squared: one root for the group.
  float widest = 0.0f;
  for (const glm::vec3& n : normals)
    if (n != glm::vec3(0.0f)) widest = std::max(widest, glm::dot(n - cone.axis, n - cone.axis));
  cone.spread = std::sqrt(widest);
  cone.backmost = std::numeric_limits<float>::max();
  for (std::uint32_t v : triangles) cone.backmost = std::min(cone.backmost, glm::dot(cone.axis, positions[v]));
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
