/*
 * Assembles styled buttons, cards, screens and labels from the plain UI factory calls. A button or
 * card is several images: the ones behind it are created first as its siblings, and the strip on
 * its face is its child. Hiding or moving the returned object alone therefore leaves its shadow,
 * and a card's outline, where they were.
 */
#include "content/UiStyle.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kb::content::style {
namespace {

struct Face {
  Color face, lip, label;
};

Face FaceOf(ButtonKind kind) {
  switch (kind) {
    case ButtonKind::Primary: return {kYellow, {0.78f, 0.52f, 0.02f, 1.f}, kInk};
    case ButtonKind::Secondary: return {kWhite, {0.62f, 0.66f, 0.74f, 1.f}, kInk};
    case ButtonKind::Danger: return {kRed, {0.60f, 0.13f, 0.12f, 1.f}, kWhite};
    case ButtonKind::Quiet: return {{0.17f, 0.22f, 0.35f, 1.f}, {0.09f, 0.12f, 0.21f, 1.f}, kWhite};
  }
  // Reached only by a value outside the enum; each named kind returns above.
  return {kWhite, kWhite, kInk};
}

constexpr float kLip = 9.f;  // the darker bottom edge that makes a face look raised

// Takes no raycasts, so a press on the strip reaches the control below it.
Image& Strip(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 size, Color color) {
  Image& strip = ui::CreateImage(parent, std::move(name), {.anchor = anchor, .size = size, .pivot = pivot}, color);
  strip.raycastTarget = false;
  return strip;
}

}  // namespace

Button& MakeButton(GameObject& parent, std::string name, std::string label, const ui::Place& place, ButtonKind kind,
                   float fontSize) {
  const Face face = FaceOf(kind);
  ui::Place shadow = place;
  shadow.position += glm::vec2(0.f, -7.f);
  // The name is copied here, not moved, because the button still needs it.
  ui::CreateImage(parent, name + "Shadow", shadow, {0.f, 0.f, 0.f, 0.35f}).raycastTarget = false;

  Button& button = ui::CreateButton(parent, name, std::move(label), place, face.face, face.label);
  button.colors.pressedColor = {0.80f, 0.80f, 0.80f, 1.f};
  button.colors.disabledColor = {0.55f, 0.55f, 0.58f, 1.f};
  // Relies on CreateButton giving the button a child called "Text" that carries a Text component;
  // both are dereferenced unchecked.
  Text& text = *button.gameObject().transform().Find("Text")->gameObject().GetComponent<Text>();
  // A height of 76 gives 31.92; from about 129 upwards the cap of 54 holds.
  text.fontSize = fontSize > 0.f ? fontSize : std::min(place.size.y * 0.42f, 54.f);
  Strip(button.gameObject(), "Lip", {0.5f, 0.f}, {0.5f, 0.f}, {place.size.x, kLip}, face.lip);
  return button;
}

GameObject& MakeCard(GameObject& parent, std::string name, const ui::Place& place, Color accent) {
  ui::Place outline = place;
  // Six units more in each direction show as a border of three on each side.
  outline.size += glm::vec2(6.f, 6.f);
  ui::Place shadow = outline;
  shadow.position += glm::vec2(0.f, -14.f);
  ui::CreateImage(parent, name + "Shadow", shadow, {0.f, 0.f, 0.f, 0.45f}).raycastTarget = false;
  ui::CreateImage(parent, name + "Outline", outline, kCardEdge).raycastTarget = false;
  GameObject& card = ui::CreateImage(parent, std::move(name), place, kCard).gameObject();
  Strip(card, "Accent", {0.5f, 1.f}, {0.5f, 1.f}, {place.size.x, 12.f}, accent);
  return card;
}

GameObject& MakeScreen(GameObject& parent, std::string name, Color color, bool shown) {
  GameObject& screen = ui::CreatePanel(parent, std::move(name), color);
  screen.SetActive(shown);
  return screen;
}

Text& MakeLabel(GameObject& parent, std::string name, std::string text, const ui::Place& place, float fontSize,
                Color color, TextAnchor alignment) {
  Text& label = ui::CreateText(parent, std::move(name), std::move(text), place, fontSize, alignment, color);
  label.raycastTarget = false;
  return label;
}

}  // namespace kb::content::style
