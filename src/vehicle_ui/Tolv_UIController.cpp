/*
 * Pointer events only set or clear a flag; Update turns that flag into a ramp on the input, which
 * GetButtonInput reads.
 */
#include "vehicle_ui/Tolv_UIController.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "vehicle/Tolv_Settings.h"

namespace kb {

const Tolv_Settings& Tolv_UIController::settings() {
  if (!settings_) settings_ = Tolv_Settings::Instance();
  return *settings_;
}

void Tolv_UIController::OnPointerDown(PointerEventData& /*event*/) { pressing = true; }

void Tolv_UIController::OnPointerUp(PointerEventData& /*event*/) { pressing = false; }

void Tolv_UIController::Update() {
  const float dt = Time::deltaTime();
  if (pressing) {
    input += dt * settings().UIButtonSensitivity;
  } else {
    input -= dt * settings().UIButtonGravity;
  }
  // At a sensitivity of 5, a 0.02 s frame adds 0.1. Without the clamp a long hold would store up
  // excess and delay the fall.
  input = std::clamp(input, 0.f, 1.f);
}

void Tolv_UIController::OnDisable() {
  // A button hidden under a finger never hears the release.
  pressing = false;
  input = 0.f;
}

float GetButtonInput(const Tolv_UIController* button) { return button != nullptr ? button->input : 0.f; }

}  // namespace kb
