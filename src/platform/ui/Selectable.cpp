/*
 * Tracks whether a widget can be used and how many pointers hold it, and turns that into a tint.
 * State changes only mark the UI stale; the colour is worked out separately in UpdateTint. A press
 * also makes the widget the UI service's selected one.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiService.h"

namespace kb {

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  // Starts at this object, so a CanvasGroup beside the widget counts too. A group that ignores its
  // parents ends the walk, but only after its own switch was asked.
  for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
    if (const auto* group = t->gameObject().GetComponent<CanvasGroup>()) {
      if (!group->interactable()) return false;
      if (group->ignoreParentGroups()) break;
    }
  }
  return true;
}

void Selectable::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  scene().Service<UiService>().MarkStale();
}

void Selectable::SetPressCount(int count) {
  if (pressCount_ == count) return;
  pressCount_ = count;
  scene().Service<UiService>().MarkStale();
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  // Counted per pointer: with two fingers down, lifting one leaves 1 and the widget stays pressed.
  SetPressCount(pressCount_ + 1);
  scene().Service<UiService>().Select(this);
}

void Selectable::OnPointerUp(PointerEventData&) {
  // Does not ask IsInteractable, so a widget switched off during a press is still released. The
  // check for zero covers an up whose down was never counted or was cleared by OnDisable.
  if (pressCount_ > 0) SetPressCount(pressCount_ - 1);
}

// Coming back on an object that was hidden: its tint may be old.
void Selectable::OnEnable() { scene().Service<UiService>().MarkStale(); }
void Selectable::OnDisable() { SetPressCount(0); }

void Selectable::UpdateTint() {
  Graphic* graphic = targetGraphic.getOrNull();
  if (graphic == nullptr) graphic = GetComponent<Graphic>();
  if (graphic == nullptr) return;
  // Disabled wins over pressed.
  const Color c = !IsInteractable() ? colors.disabledColor : IsPressed() ? colors.pressedColor : colors.normalColor;
  const float m = colors.colorMultiplier;
  // Capped at 1: a multiplier of 1.5 turns 0.784 into 1.176, stored as 1. The multiplier scales
  // opacity as well.
  graphic->tint = {std::min(c.r * m, 1.0f), std::min(c.g * m, 1.0f), std::min(c.b * m, 1.0f), std::min(c.a * m, 1.0f)};
}

}  // namespace kb
