#pragma once
// One touch button of the driving controls (gas, brake, left, right, handbrake, nitrous).
// Its value rises while a pointer (a finger or the mouse) is down on it and falls back once
// released, at the rates of the shared vehicle settings, so a tap gives a gentle nudge and
// a held button a full press.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace kb {

struct Tolv_Settings;

class Tolv_UIController final : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  float input = 0.f;      // 0..1, this frame's value
  bool pressing = false;  // a pointer is down on the button

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;

  void Update() override;
  void OnDisable() override;

 private:
  const Tolv_Settings& settings();

  Ref<const Tolv_Settings> settings_;
};

// The value of `button`, or 0 when no button is assigned.
float GetButtonInput(const Tolv_UIController* button);

}  // namespace kb
