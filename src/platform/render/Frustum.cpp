/*
 * Takes six clip planes out of a view-projection matrix and rejects a box or sphere at the first
 * plane it lies wholly behind; a shape outside near a corner, behind no single plane, still
 * passes.
 */
#include "platform/render/Frustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace kb {

Frustum::Frustum(const glm::mat4& m) {
  const glm::mat4 t = glm::transpose(m);  // rows of m as columns
  // Clip space keeps -w <= x, y, z <= w, so each plane is the w row plus or minus another row,
  // positive inside.
  planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (glm::vec4& p : planes_) p /= glm::length(glm::vec3(p));
}

bool Frustum::Intersects(const Bounds& box) const {
  for (const glm::vec4& p : planes_) {
    const glm::vec3 n(p);
    const float reach = glm::dot(glm::abs(n), box.extents);
    if (glm::dot(n, box.center) + p.w + reach < 0.0f) return false;
  }
  return true;
}

bool Frustum::IntersectsSphere(glm::vec3 center, float radius) const {
  for (const glm::vec4& p : planes_) {
    if (glm::dot(glm::vec3(p), center) + p.w + radius < 0.0f) return false;
  }
  return true;
}

}  // namespace kb
