/*
 * Refreshes two touch-control displays in LateUpdate, keeping no state between frames: each result
 * comes straight from the current input or settings.
 */
#include "content/gameplay/ControlFeedback.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "vehicle/Tolv_Settings.h"
#include "vehicle_ui/Tolv_UIController.h"

namespace kb::content {

void PressGlow::LateUpdate() {
  const float t = button->input;
  face->color = {Mathf::Lerp(idle.r, pressed.r, t), Mathf::Lerp(idle.g, pressed.g, t),
                 Mathf::Lerp(idle.b, pressed.b, t), Mathf::Lerp(idle.a, pressed.a, t)};
}

void SteeringModeCaption::LateUpdate() {
  const Tolv_Settings& s = *Tolv_Settings::Instance();
  // The wheel is asked first and wins over tilt; buttons are what remains.
  label->text = SteeringWheelInUse(s) ? "WHEEL" : AccelerometerSteeringInUse(s) ? "TILT" : "BUTTONS";
}

}  // namespace kb::content
