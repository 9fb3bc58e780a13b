#include "platform/render/LevelOfDetail.h"

namespace kb {
namespace {
// The band either side of the swap, as a share of its distance.
constexpr float kHysteresis = 0.1f;
}  // namespace

bool ShowsStandIn(bool showing, float distance, float radius, float distancePerRadius) {
  const float swap = radius * distancePerRadius;
  return distance > swap * (showing ? 1.0f - kHysteresis : 1.0f + kHysteresis);
}

}  // namespace kb
