/*
 * Maps a pointer on the track to a scroll position and the position back to the handle's anchors.
 * Presses and drags both go through FollowPointer to SetValue, which clamps, snaps, moves the
 * handle and then notifies.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace kb {

void Scrollbar::SetValue(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  if (numberOfSteps > 1) {
    const float gaps = static_cast<float>(numberOfSteps - 1);
    // With 5 steps there are 4 gaps: 0.6 becomes round(2.4) / 4 = 0.5. Snapping before the
    // comparison below means dragging within one notch raises no event.
    v = std::round(v * gaps) / gaps;
  }
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  onValueChanged.Invoke(this, v);
}

void Scrollbar::SetSize(float s) {
  size_ = std::clamp(s, 0.0f, 1.0f);
  UpdateVisuals();
}

void Scrollbar::Start() { UpdateVisuals(); }

void Scrollbar::FollowPointer(const PointerEventData& event) {
  auto* rt = GetComponent<RectTransform>();
  if (rt == nullptr || !IsInteractable()) return;
  // The handle's centre follows the pointer; its ends stay on the track.
  const float along = NormalizedAlong(*rt, event.position, direction);
  const float free = 1.0f - size_;
  // The value spans only the track the handle leaves free: at size 0.2, a pointer at 0.5 gives
  // (0.5 - 0.1) / 0.8 = 0.5. Results outside 0..1 near the ends are clamped by SetValue. A handle
  // filling the track has nowhere to go, so the value is 0.
  SetValue(free <= 0.0f ? 0.0f : (along - size_ * 0.5f) / free);
}

void Scrollbar::OnPointerDown(PointerEventData& event) {
  Selectable::OnPointerDown(event);
  FollowPointer(event);
}

void Scrollbar::OnDrag(PointerEventData& event) { FollowPointer(event); }

void Scrollbar::UpdateVisuals() {
  if (RectTransform* handle = handleRect.getOrNull()) {
    const float start = value_ * (1.0f - size_);
    AnchorAlong(*handle, start, start + size_, direction);
  }
}

}  // namespace kb
