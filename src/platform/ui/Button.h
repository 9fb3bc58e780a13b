#pragma once
// A push button: onClick fires when a pointer that went down on it comes up over it,
// while it is interactable.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace kb {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;

  void OnPointerClick(PointerEventData& event) override;
  // What a click does, for keyboard and gamepad activation.
  void Press();
};

}  // namespace kb
