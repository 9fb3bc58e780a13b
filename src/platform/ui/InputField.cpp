/*
 * Edits one line of UTF-8 text while the field has the focus. Update gathers the frame's typing
 * and Backspace into a copy and hands it to SetText, which applies the limit, stores the text and
 * notifies. Focus is tied to the UI service's selection: activating selects the field, and losing
 * the selection ends the edit.
 */
#include "platform/ui/InputField.h"

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Font.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"

namespace kb {

void InputField::SetText(std::string value) {
  if (characterLimit > 0) {
    const std::u32string chars = DecodeUtf8(value);
    if (chars.size() > static_cast<std::size_t>(characterLimit)) {
      // Cut at a character boundary: count the bytes of the first characterLimit characters.
      std::size_t bytes = 0;
      // With a limit of 2, "aéb" counts 1 byte for "a" and 2 for "é", so it is cut to 3 bytes.
      for (int i = 0; i < characterLimit && bytes < value.size(); ++i) {
        const auto b = static_cast<unsigned char>(value[bytes]);
        bytes += b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : 4;
      }
      value.resize(std::min(bytes, value.size()));
    }
  }
  // Compared after the cut, so typing into a full field notifies nobody. Update also relies on
  // this, as it calls SetText every focused frame.
  if (value == text_) return;
  text_ = std::move(value);
  Show();
  onValueChanged.Invoke(this, text_);
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  focused_ = true;
  // Without the selection the next Update would end the edit at once.
  scene().Service<UiService>().Select(this);
  Show();
}

void InputField::DeactivateInputField() {
  // Keeps onEndEdit to one call per edit; the flag is cleared before the listeners run, so one
  // that calls back in here returns immediately.
  if (!focused_) return;
  focused_ = false;
  Show();
  onEndEdit.Invoke(this, text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  // Drops the focus without raising onEndEdit.
  focused_ = false;
}

void InputField::Update() {
  if (!focused_) return;
  if (scene().Service<UiService>().selected() != this) {
    DeactivateInputField();
    return;
  }
  const InputState& input = Input::State();
  std::string edited = text_ + input.typedText();
  if (input.GetKeyDown(KeyCode::Backspace) && !edited.empty()) {
    // Steps back over continuation bytes (10xxxxxx) to remove a whole character: for "é" (C3 A9)
    // the cut moves from A9 to C3 and both go.
    std::size_t cut = edited.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(edited[cut]) & 0xC0) == 0x80) --cut;
    edited.resize(cut);
  }
  SetText(std::move(edited));
  // Comes after SetText so that onEndEdit receives what was typed in this same frame.
  if (input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::KeypadEnter)) DeactivateInputField();
  Show();
}

void InputField::Show() {
  if (Text* label = textComponent.getOrNull()) {
    // A caret while focused, blinking twice a second.
    const bool caret = focused_ && static_cast<long>(Time::unscaledTime() * 2.0) % 2 == 0;
    // The caret goes only into the label, never into `text_`, so listeners don't see it.
    label->text = text_ + (caret ? "|" : "");
  }
  if (Graphic* hint = placeholder.getOrNull()) hint->SetEnabled(text_.empty() && !focused_);
}

}  // namespace kb
