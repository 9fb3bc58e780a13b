#pragma once
// A value between minValue and maxValue picked by pressing or dragging along the
// slider. fillRect (if set) is stretched from the start to the value, handleRect sits
// at the value.
#include "platform/ui/Selectable.h"
#include "platform/ui/SlideDirection.h"
#include "platform/ui/UiEvent.h"

namespace kb {

class Slider : public Selectable, public IDragHandler {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  SlideDirection direction = SlideDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;

  void Start() override;
  void OnPointerDown(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;

 private:
  float Clamp(float v) const;
  void FollowPointer(const PointerEventData& event);
  void UpdateVisuals();
  float value_ = 0.0f;
};

}  // namespace kb
