#pragma once
// A choice among text options. A click opens the list over the whole canvas; picking
// an entry sets `value`, shows its text in captionText and closes the list; a click
// anywhere else just closes it.
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

namespace kb {


class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  struct OptionData {
    std::string text;
  };

  std::vector<OptionData> options;
  Ref<Text> captionText;
  float itemHeight = 48.0f;  // canvas units per entry of the open list
  UiEvent<int> onValueChanged;

  int value() const { return value_; }
  // Clamped to the options; notifies and refreshes the caption when it changes.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  // Shows the current option's text in captionText (after the options changed).
  void RefreshShownValue();

  void Show();
  void Hide();
  bool expanded() const { return static_cast<bool>(list_); }

  void Start() override;
  void OnPointerClick(PointerEventData& event) override;
  void OnDisable() override;

 private:
  Ref<GameObject> list_;     // the open list with its click-catching backdrop
  int value_ = 0;
};

}  // namespace kb
