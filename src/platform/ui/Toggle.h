#pragma once
// An on/off switch; `graphic` (the check mark) is shown while it is on.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace kb {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void Start() override;
  void OnPointerClick(PointerEventData& event) override;

 private:
  void ShowGraphic();
  bool isOn_ = true;
};

}  // namespace kb
