/*
 * Sends pointer clicks and direct presses through the same interactability check.
 */
#include "platform/ui/Button.h"

namespace kb {

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke(this);
}

}  // namespace kb
