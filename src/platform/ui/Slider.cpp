/*
 * Turns a pointer's place on the track into a value in the slider's range, and the value into
 * anchors for fill and handle. Both setters clamp and redraw; SetValue also notifies, and only if
 * the clamped value differs.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace kb {

float Slider::Clamp(float v) const {
  // Ordered here because std::clamp needs low before high, while minValue may be above maxValue.
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  // Also works for a range that runs down: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75.
  // Equal limits would divide by zero.
  return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void Slider::SetValue(float v) {
  v = Clamp(v);
  if (v == value_) return;
  SetValueWithoutNotify(v);
  onValueChanged.Invoke(this, v);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamp(v);
  UpdateVisuals();
}

void Slider::Start() { UpdateVisuals(); }

void Slider::FollowPointer(const PointerEventData& event) {
  auto* rt = GetComponent<RectTransform>();
  if (rt == nullptr || !IsInteractable()) return;
  // From 0 to 10, a pointer at 0.34 gives 3.4, which wholeNumbers rounds to 3.
  SetValue(minValue + (maxValue - minValue) * NormalizedAlong(*rt, event.position, direction));
}

void Slider::OnPointerDown(PointerEventData& event) {
  Selectable::OnPointerDown(event);
  FollowPointer(event);
}

void Slider::OnDrag(PointerEventData& event) { FollowPointer(event); }

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.getOrNull()) AnchorAlong(*fill, 0.0f, t, direction);
  if (RectTransform* handle = handleRect.getOrNull()) AnchorAlong(*handle, t, t, direction);
}

}  // namespace kb
