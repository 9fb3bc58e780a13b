/*
 * Builds UI widgets as small trees of game objects. CreateObject pins a fixed size to one anchor
 * point, while StretchedChild follows its parent's size; the widget functions put images and texts
 * on such rectangles, then add the widget component and point it at its parts. Labels, marks,
 * fills and handles have raycastTarget switched off, so a pointer hits the widget's background or
 * track and UiService climbs from there to the nearest handler. A widget's starting value or
 * options go in last, once the parts that show them are wired.
 */
#include "platform/ui/UiFactory.h"

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace kb::ui {
namespace {

RectTransform& Stretched(GameObject& object, glm::vec2 inset = {0, 0}) {
  auto& rt = object.AddComponent<RectTransform>();
  rt.Stretch();
  // The inset counts on both sides of each axis, so {8, 4} becomes a size delta of {-16, -8}.
  rt.SetSizeDelta(-inset * 2.0f);
  return rt;
}

GameObject& StretchedChild(GameObject& parent, std::string name, glm::vec2 inset = {0, 0}) {
  GameObject& object = parent.scene().CreateGameObject(std::move(name), &parent.transform());
  Stretched(object, inset);
  return object;
}

}  // namespace

GameObject& CreateCanvas(Scene& scene, std::string name, int sortingOrder) {
  GameObject& object = scene.CreateGameObject(std::move(name));
  object.SetLayer(5);  // the UI layer
  object.AddComponent<RectTransform>();
  auto& canvas = object.AddComponent<Canvas>();
  canvas.sortingOrder = sortingOrder;
  // Gives the canvas a size at once, taken from its own reference resolution; UiService fits it to
  // the real screen at the next layout.
  canvas.FitScreen(glm::vec2(canvas.referenceResolution));
  return object;
}

GameObject& CreateObject(GameObject& parent, std::string name, const Place& place) {
  GameObject& object = parent.scene().CreateGameObject(std::move(name), &parent.transform());
  object.SetLayer(parent.layer());
  auto& rt = object.AddComponent<RectTransform>();
  // Both anchors are the same point, so the rectangle does not grow with its parent and the size
  // delta below is its actual size.
  rt.SetAnchors(place.anchor, place.anchor);
  rt.SetPivot(place.pivot);
  rt.SetSizeDelta(place.size);
  rt.SetAnchoredPosition(place.position);
  return object;
}

GameObject& CreatePanel(GameObject& parent, std::string name, Color color) {
  GameObject& object = StretchedChild(parent, std::move(name));
  object.SetLayer(parent.layer());
  object.AddComponent<Image>().color = color;
  return object;
}

Image& CreateImage(GameObject& parent, std::string name, const Place& place, Color color) {
  auto& image = CreateObject(parent, std::move(name), place).AddComponent<Image>();
  image.color = color;
  return image;
}

Text& CreateText(GameObject& parent, std::string name, std::string text, const Place& place, float fontSize,
                 TextAnchor alignment, Color color) {
  auto& label = CreateObject(parent, std::move(name), place).AddComponent<Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.alignment = alignment;
  // Replaces the dark grey that Text's constructor sets.
  label.color = color;
  return label;
}

// The background image and the Button share one object, and the label is a child stretched over it
// with a margin.
Button& CreateButton(GameObject& parent, std::string name, std::string label, const Place& place, Color color,
                     Color labelColor) {
  Image& background = CreateImage(parent, std::move(name), place, color);
  GameObject& object = background.gameObject();
  auto& button = object.AddComponent<Button>();
  button.targetGraphic = &background;
  auto& text = StretchedChild(object, "Text", {8, 4}).AddComponent<Text>();
  text.text = std::move(label);
  // The label scales with the button but never drops below 14: a height of 90 gives 40.5, a height
  // of 20 would give 9 and is raised to 14.
  text.fontSize = std::max(14.0f, place.size.y * 0.45f);
  text.alignment = TextAnchor::MiddleCenter;
  text.color = labelColor;
  // The label is drawn over the background. If it took pointers, a press would still climb to the
  // button, but the event's hovered object would be the label.
  text.raycastTarget = false;
  return button;
}

// The root object has no graphic of its own: pointers hit the box, and the handler search climbs
// from there to the Toggle. For a size of {200, 40} the box is 40 wide and centred at x = 20, so
// it starts at the left edge; the mark is 24 wide, and the label starts at x = 50 and takes the
// remaining 150.
Toggle& CreateToggle(GameObject& parent, std::string name, std::string label, const Place& place, bool isOn) {
  GameObject& object = CreateObject(parent, std::move(name), place);
  auto& toggle = object.AddComponent<Toggle>();
  const float box = place.size.y;
  Image& background = CreateImage(object, "Background", {.anchor = {0, 0.5f}, .position = {box * 0.5f, 0}, .size = {box, box}},
                                  Color::White());
  Image& check = CreateImage(background.gameObject(), "Checkmark", {.size = {box * 0.6f, box * 0.6f}},
                             {0.15f, 0.45f, 0.9f, 1.0f});
  check.raycastTarget = false;
  auto& text = CreateObject(object, "Label", {.anchor = {0, 0.5f}, .position = {box * 1.25f, 0},
                                              .size = {place.size.x - box * 1.25f, box}, .pivot = {0, 0.5f}})
                   .AddComponent<Text>();
  text.text = std::move(label);
  text.fontSize = box * 0.6f;
  text.alignment = TextAnchor::MiddleLeft;
  text.color = Color::White();
  text.raycastTarget = false;
  toggle.targetGraphic = &background;
  toggle.graphic = &check;
  // Comes after `graphic` is set, because this call also shows or hides the check mark. No
  // listener is notified of the starting state.
  toggle.SetIsOnWithoutNotify(isOn);
  return toggle;
}

// The Slider sits on the track's own object, with the fill and the handle each in a stretched
// area, so both are measured against the full track.
Slider& CreateSlider(GameObject& parent, std::string name, const Place& place, float min, float max, float value) {
  Image& track = CreateImage(parent, std::move(name), place, {0.3f, 0.3f, 0.3f, 1.0f});
  GameObject& object = track.gameObject();
  GameObject& fillArea = StretchedChild(object, "Fill Area");
  Image& fill = CreateImage(fillArea, "Fill", {}, {0.2f, 0.6f, 1.0f, 1.0f});
  fill.raycastTarget = false;
  fill.rectTransform().Stretch();
  GameObject& handleArea = StretchedChild(object, "Handle Slide Area");
  Image& handle = CreateImage(handleArea, "Handle", {.size = {place.size.y * 1.2f, 0}}, Color::White());
  handle.raycastTarget = false;
  // Pins the handle to the left edge over the area's full height. From here the vertical size
  // delta is added to that height, so the size is set again: a track 20 high gives {24, 8}, a
  // handle 24 wide and 28 high.
  handle.rectTransform().SetAnchors({0, 0}, {0, 1});
  handle.rectTransform().SetSizeDelta({place.size.y * 1.2f, place.size.y * 0.4f});
  auto& slider = object.AddComponent<Slider>();
  slider.minValue = min;
  slider.maxValue = max;
  slider.fillRect = &fill.rectTransform();
  slider.handleRect = &handle.rectTransform();
  slider.targetGraphic = &handle;
  // Set once the range and both rectangles are in place, and without telling listeners.
  slider.SetValueWithoutNotify(value);
  return slider;
}

Scrollbar& CreateScrollbar(GameObject& parent, std::string name, const Place& place) {
  Image& track = CreateImage(parent, std::move(name), place, {0.3f, 0.3f, 0.3f, 1.0f});
  GameObject& area = StretchedChild(track.gameObject(), "Sliding Area");
  Image& handle = CreateImage(area, "Handle", {}, Color::White());
  handle.raycastTarget = false;
  handle.rectTransform().Stretch();
  auto& bar = track.gameObject().AddComponent<Scrollbar>();
  bar.handleRect = &handle.rectTransform();
  bar.targetGraphic = &handle;
  // The longer side decides the direction: 20 by 200 runs bottom to top, 200 by 20 left to right,
  // and a square counts as horizontal.
  bar.direction = place.size.y > place.size.x ? SlideDirection::BottomToTop : SlideDirection::LeftToRight;
  bar.SetSize(0.2f);
  return bar;
}

Dropdown& CreateDropdown(GameObject& parent, std::string name, const Place& place, const std::vector<std::string>& options) {
  Image& background = CreateImage(parent, std::move(name), place, Color::White());
  GameObject& object = background.gameObject();
  auto& caption = StretchedChild(object, "Label", {12, 4}).AddComponent<Text>();
  // No colour is set for the caption, so it keeps Text's dark grey, which reads on the white
  // background.
  caption.fontSize = place.size.y * 0.5f;
  caption.alignment = TextAnchor::MiddleLeft;
  caption.raycastTarget = false;
  // A square as high as the widget, centred half its width in from the right edge: at a height of
  // 40 it covers the last 40 units.
  auto& arrow = CreateText(object, "Arrow", "\u25BC", {.anchor = {1, 0.5f}, .position = {-place.size.y * 0.5f, 0},
                                                       .size = {place.size.y, place.size.y}},
                           place.size.y * 0.4f, TextAnchor::MiddleCenter, {0.2f, 0.2f, 0.2f, 1.0f});
  arrow.raycastTarget = false;
  auto& dropdown = object.AddComponent<Dropdown>();
  dropdown.targetGraphic = &background;
  dropdown.captionText = &caption;
  dropdown.itemHeight = place.size.y;
  dropdown.AddOptions(options);
  // Needs both captionText and the options, so it follows them.
  dropdown.RefreshShownValue();
  return dropdown;
}

// The hint and the typed text get the same inset, font size and alignment, so the hint stands
// exactly where the input will appear.
InputField& CreateInputField(GameObject& parent, std::string name, const Place& place, std::string placeholder) {
  Image& background = CreateImage(parent, std::move(name), place, Color::White());
  GameObject& object = background.gameObject();
  auto& hint = StretchedChild(object, "Placeholder", {10, 4}).AddComponent<Text>();
  hint.text = std::move(placeholder);
  hint.fontSize = place.size.y * 0.5f;
  hint.alignment = TextAnchor::MiddleLeft;
  hint.color = {0.2f, 0.2f, 0.2f, 0.5f};
  hint.raycastTarget = false;
  auto& text = StretchedChild(object, "Text", {10, 4}).AddComponent<Text>();
  text.fontSize = place.size.y * 0.5f;
  text.alignment = TextAnchor::MiddleLeft;
  // Input stays on one line and runs past the sides instead of breaking into a second row.
  text.wrap = false;
  text.raycastTarget = false;
  auto& field = object.AddComponent<InputField>();
  field.targetGraphic = &background;
  field.textComponent = &text;
  field.placeholder = &hint;
  return field;
}

}  // namespace kb::ui
