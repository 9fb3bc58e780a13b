/*
 * Shared ground of the drawn UI elements: finds their rectangle, mixes their colour and tells the
 * UI service when one appears or disappears.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/ContentFault.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiService.h"

namespace kb {

RectTransform& Graphic::rectTransform() const {
  if (auto* r = GetComponent<RectTransform>()) return *r;
  // Throws instead of returning null, so callers can use the reference unchecked.
  throw ContentFault("a UI graphic's object has no RectTransform (create UI objects with the ui factory)");
}

void Graphic::OnEnable() { scene().Service<UiService>().MarkStale(); }
void Graphic::OnDisable() { scene().Service<UiService>().MarkStale(); }

// Multiplies channel by channel: a red of 0.5 under a tint of 0.784 draws as 0.392. `alpha` scales
// only the opacity.
Color Graphic::DrawColor(float alpha) const {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
}

}  // namespace kb
