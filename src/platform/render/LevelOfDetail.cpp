#include "platform/render/LevelOfDetail.h"

#include <glm/common.hpp>
#include <glm/matrix.hpp>
#include <glm/vec4.hpp>
#include <glm/vector_relational.hpp>

namespace kb {
namespace {
// The band either side of the swap, as a share of its distance.
constexpr float kHysteresis = 0.1f;
// A screen share goes as the square of the distance: the same band in distance.
constexpr float kShareHysteresis = 2.0f * kHysteresis;
}  // namespace

bool ShowsStandIn(bool showing, float distance, float radius, float distancePerRadius) {
  const float swap = radius * distancePerRadius;
  return distance > swap * (showing ? 1.0f - kHysteresis : 1.0f + kHysteresis);
}

bool SmallOnScreen(bool showing, float screenShare, float smallShare) {
  return screenShare < smallShare * (showing ? 1.0f + kShareHysteresis : 1.0f - kShareHysteresis);
}

float ScreenShare(const glm::mat4& viewProjection, const Bounds& box) {
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 sign((corner & 1) ? 1.f : -1.f, (corner & 2) ? 1.f : -1.f, (corner & 4) ? 1.f : -1.f);
    const glm::vec4 clip = viewProjection * glm::vec4(box.center + sign * box.extents, 1.0f);
    if (clip.w <= 1e-3f) return 1.0f;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    lo = glm::min(lo, ndc);
    hi = glm::max(hi, ndc);
  }
  return (hi.x - lo.x) * (hi.y - lo.y) / 4.0f;  // the screen spans 2 x 2 in these units
}

bool ViewedFromOutside(const glm::mat4& objectToWorld, const Bounds& box, const glm::vec3& eye) {
  const glm::vec3 local(glm::inverse(objectToWorld) * glm::vec4(eye, 1.0f));
  return glm::any(glm::greaterThan(glm::abs(local - box.center), box.extents));
}

}  // namespace kb
