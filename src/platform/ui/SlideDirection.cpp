/*
 * Converts between a slide direction and a rectangle's axes: one function reads a pointer's place
 * along the track, the other lays a child over a stretch of it. Both pick the axis first and then
 * mirror the fraction for the directions that run against it.
 */
#include "platform/ui/SlideDirection.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace kb {

float NormalizedAlong(RectTransform& rect, glm::vec2 point, SlideDirection direction) {
  const Vec3 local = rect.transform().InverseTransformPoint({point.x, point.y, 0.0f});
  const UiRect r = rect.rect();
  const bool horizontal = direction == SlideDirection::LeftToRight || direction == SlideDirection::RightToLeft;
  const int axis = horizontal ? 0 : 1;
  // A rectangle without length would divide by zero; 0 is returned for the reversed directions
  // too.
  if (r.size[axis] <= 0.0f) return 0.0f;
  // In a rectangle 200 wide with a centred pivot, a local x of 50 gives (50 + 100) / 200 = 0.75,
  // or 0.25 from right to left. Points beyond the ends clamp to 0 or 1.
  float t = std::clamp((local[axis] - r.min[axis]) / r.size[axis], 0.0f, 1.0f);
  if (direction == SlideDirection::RightToLeft || direction == SlideDirection::TopToBottom) t = 1.0f - t;
  return t;
}

void AnchorAlong(RectTransform& rect, float from, float to, SlideDirection direction) {
  glm::vec2 min(0.0f), max(1.0f);
  const bool horizontal = direction == SlideDirection::LeftToRight || direction == SlideDirection::RightToLeft;
  const int axis = horizontal ? 0 : 1;
  const bool reversed = direction == SlideDirection::RightToLeft || direction == SlideDirection::TopToBottom;
  // Mirroring swaps the ends so that min stays below max: 0.2 to 0.5 reversed becomes 0.5 to 0.8.
  min[axis] = reversed ? 1.0f - to : from;
  max[axis] = reversed ? 1.0f - from : to;
  // SetAnchors re-syncs the whole subtree, so unchanged anchors are skipped.
  if (rect.anchorMin() != min || rect.anchorMax() != max) rect.SetAnchors(min, max);
}

}  // namespace kb
