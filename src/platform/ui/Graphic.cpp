#include "platform/ui/Graphic.h"

#include "platform/core/ContentFault.h"

namespace kb {

RectTransform& Graphic::rectTransform() const {
  if (auto* r = GetComponent<RectTransform>()) return *r;
  throw ContentFault("a UI graphic's object has no RectTransform (create UI objects with the ui factory)");
}

Color Graphic::DrawColor(float alpha) const {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
}

}  // namespace kb
