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
  bool interactable = true;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // tinted by state; defaults to the graphic on this object

  // Also false when a CanvasGroup above says so.
  bool IsInteractable() const;
  bool IsPressed() const { return pressCount_ > 0; }

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
  void OnDisable() override;

  // Sets the target graphic's tint from the state (the UI does this every frame).
  void UpdateTint();

 private:
  int pressCount_ = 0;  // pointers holding it down
};

}  // namespace kb
