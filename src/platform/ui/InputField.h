#pragma once
// One line of text typed by the player. A click focuses it; while focused, typed text
// is appended (up to characterLimit), Backspace deletes, Return ends the edit.
#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

namespace kb {


class InputField : public Selectable, public IPointerClickHandler {
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;  // shown while the text is empty
  int characterLimit = 0;    // 0: no limit
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void Update() override;
  void OnPointerClick(PointerEventData& event) override;
  void OnDisable() override;

 private:
  void Show();
  std::string text_;
  bool focused_ = false;
};

}  // namespace kb
