#pragma once
// Base of the interactive widgets. Not interactable (itself, or through a CanvasGroup
// above it) means it ignores pointers and shows the disabled tint; it still blocks the
// pointer from reaching what lies under it.
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace kb {

struct ColorBlock {
  Color normalColor = Color::White();
  Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
  float colorMultiplier = 1.0f;
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  ColorBlock colors;            // set while building the widget
  Ref<Graphic> targetGraphic;  // tinted by state; defaults to the graphic on this object

  // Its own switch; IsInteractable also asks the CanvasGroups above.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  bool IsInteractable() const;
  bool IsPressed() const { return pressCount_ > 0; }

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
  void OnEnable() override;
  void OnDisable() override;

  // Sets the target graphic's tint from the state (the UI does this when a state changed).
  void UpdateTint();

 private:
  void SetPressCount(int count);

  bool interactable_ = true;
  int pressCount_ = 0;  // pointers holding it down
};

}  // namespace kb
