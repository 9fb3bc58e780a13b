#pragma once
// Display-only helpers of the touch controls: a control's face that lights up as it is
// pressed, and the caption that names the steering mode in use.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace kb {
class Image;
class Text;
class Tolv_UIController;
}  // namespace kb

namespace kb::content {

// Blends `face` from `idle` to `pressed` with the button's value, so a held pedal glows
// in step with the throttle it gives.
class PressGlow final : public Component {
 public:
  Ref<Tolv_UIController> button;
  Ref<Image> face;
  Color idle, pressed;

  void LateUpdate() override;
};

// "WHEEL", "TILT" or "BUTTONS", from the shared vehicle settings.
class SteeringModeCaption final : public Component {
 public:
  Ref<Text> label;

  void LateUpdate() override;
};

}  // namespace kb::content
