/*
 * Keeps the chosen index into the options and builds the open list anew on each Show. Everything
 * in the list hangs under one backdrop that list_ refers to, so Hide has a single object to
 * remove. A click on an item closes the list and then goes through SetValue, which notifies
 * listeners only if the index changed.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace kb {

void Dropdown::Start() { RefreshShownValue(); }

void Dropdown::SetValue(int v) {
  // With three options, 5 becomes 2 and -1 becomes 0; with none the value is 0.
  const int clamped = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  if (clamped == value_) {
    // The caption is still refreshed, as the option's text may have changed under the same index.
    RefreshShownValue();
    return;
  }
  SetValueWithoutNotify(clamped);
  onValueChanged.Invoke(this, clamped);
}

void Dropdown::SetValueWithoutNotify(int v) {
  value_ = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options.push_back({t});
}

// Leaves the caption as it was and notifies nobody; RefreshShownValue brings the caption up to
// date.
void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
}

void Dropdown::RefreshShownValue() {
  if (Text* caption = captionText.getOrNull()) {
    caption->text = value_ >= 0 && value_ < static_cast<int>(options.size())
                        ? options[static_cast<std::size_t>(value_)].text
                        : std::string();
  }
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  if (expanded()) Hide();
  else Show();
}

void Dropdown::Show() {
  if (expanded() || options.empty()) return;
  Canvas* canvas = GetComponentInParent<Canvas>();
  auto* own = GetComponent<RectTransform>();
  if (canvas == nullptr || own == nullptr) return;
  // A transparent backdrop over the whole canvas closes the list on any outside click;
  // the list hangs under the dropdown, on top of everything else.
  GameObject& backdrop = ui::CreatePanel(canvas->gameObject(), "Dropdown Blocker", Color::Clear());
  Button& close = backdrop.AddComponent<Button>();
  close.onClick.AddListener([this] { Hide(); });
  const auto corners = own->GetWorldCorners();
  const float scale = canvas->scaleFactor();
  // World corners include the canvas scale, so they are divided by it to get the layout units the
  // new objects are sized in.
  const glm::vec2 width{(corners[3].x - corners[0].x) / scale, 0.0f};
  const float height = itemHeight * static_cast<float>(options.size());
  const glm::vec2 bottomLeft = glm::vec2(corners[0]) / scale;
  // With its pivot at the top left, the list hangs down from the dropdown's bottom-left corner.
  GameObject& list = ui::CreateObject(backdrop, "Dropdown List",
                                      {.anchor = {0, 0}, .position = bottomLeft, .size = {width.x, height}, .pivot = {0, 1}});
  list.AddComponent<Image>().color = {0.98f, 0.98f, 0.98f, 1.0f};
  for (std::size_t i = 0; i < options.size(); ++i) {
    // Items are centred in their rows: at an itemHeight of 40 they sit at -20, -60 and so on below
    // the list's top.
    Button& item = ui::CreateButton(list, "Item " + std::to_string(i) + ": " + options[i].text, options[i].text,
                                    {.anchor = {0.5f, 1.0f}, .position = {0.0f, -itemHeight * (static_cast<float>(i) + 0.5f)},
                                     .size = {width.x - 8.0f, itemHeight - 4.0f}},
                                    static_cast<int>(i) == value_ ? Color{0.85f, 0.9f, 1.0f, 1.0f} : Color::White());
    const int index = static_cast<int>(i);
    item.onClick.AddListener([this, index] {
      // Hidden first, so value listeners run with the list already closed.
      Hide();
      SetValue(index);
    });
  }
  list_ = &backdrop;
}

void Dropdown::Hide() {
  if (GameObject* list = list_.getOrNull()) {
    list->SetActive(false);
    Destroy(*list);
  }
  list_ = nullptr;
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The backdrop is a child of the canvas, not of the dropdown, so it would stay up if it were not
  // removed here.
  Hide();
}

}  // namespace kb
