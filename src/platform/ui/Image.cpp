/*
 * Draws a rectangle as a single quad, whole or cut down to its filled part. The drawn part is kept
 * as fractions of the rectangle, and the same fractions give both the corner positions and the
 * texture coordinates.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include <glm/common.hpp>

namespace kb {

void Image::Populate(DrawList2D& list, float alpha) {
  RectTransform& rt = rectTransform();
  const UiRect r = rt.rect();
  glm::vec2 lo(0.0f), hi(1.0f);  // the drawn part as fractions of the rectangle
  if (type == Type::Filled) {
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (f <= 0.0f) return;
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    // Horizontal at 0.25: origin 0 draws x from 0 to 0.25, any other origin draws 0.75 to 1. The
    // other axis keeps its full span.
    if (fillOrigin == 0) hi[axis] = f;
    else lo[axis] = 1.0f - f;
  }
  const Transform& t = transform();
  const auto corner = [&](float u, float v) {
    const Vec3 p = t.TransformPoint({r.min.x + r.size.x * u, r.min.y + r.size.y * v, 0.0f});
    return glm::vec2(p.x, p.y);
  };
  const glm::vec2 corners[4] = {corner(lo.x, lo.y), corner(lo.x, hi.y), corner(hi.x, hi.y), corner(hi.x, lo.y)};
  // Using the position fractions here crops the texture at the fill edge; fixed 0..1 coordinates
  // would squeeze the whole picture into the filled part.
  const glm::vec2 uvs[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
  list.AddQuad(corners, uvs, DrawColor(alpha), sprite.get());
}

}  // namespace kb
