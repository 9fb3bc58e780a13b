#pragma once
// A scroll position 0..1 with a handle covering `size` of the track; dragging the handle
// or pressing the track moves it, snapping to its notches when it has them.
#include "platform/ui/Selectable.h"
#include "platform/ui/SlideDirection.h"
#include "platform/ui/UiEvent.h"

namespace kb {

class Scrollbar : public Selectable, public IDragHandler {
 public:
  SlideDirection direction = SlideDirection::LeftToRight;
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;
  int numberOfSteps = 0;  // above 1: the value snaps to that many evenly spaced notches

  float value() const { return value_; }
  void SetValue(float value);
  float size() const { return size_; }
  void SetSize(float size);

  void Start() override;
  void OnPointerDown(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;

 private:
  void FollowPointer(const PointerEventData& event);
  void UpdateVisuals();
  float value_ = 0.0f;
  float size_ = 0.2f;
};

}  // namespace kb
