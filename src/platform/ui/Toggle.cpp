/*
 * Keeps an on/off value that a click flips, and mirrors it in the check mark's enabled flag;
 * setting the value it already has notifies nobody.
 */
#include "platform/ui/Toggle.h"

namespace kb {

void Toggle::Start() { ShowGraphic(); }

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(this, on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.getOrNull()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace kb
