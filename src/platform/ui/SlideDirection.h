#pragma once
// Which way a slider or scrollbar grows, and where along it a pointer is.
#include <glm/vec2.hpp>

namespace kb {

class RectTransform;

enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// 0..1 along `direction` inside the rectangle, for a screen point.
float NormalizedAlong(RectTransform& rect, glm::vec2 screenPoint, SlideDirection direction);
// Sets a child rectangle's anchors to cover [from, to] along the direction (a fill bar
// or a handle); the other axis spans the whole parent.
void AnchorAlong(RectTransform& rect, float from, float to, SlideDirection direction);

}  // namespace kb
