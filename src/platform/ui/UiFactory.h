#pragma once
// Building UI in scene builders: a canvas, then panels, images, labels and widgets on
// it, each a GameObject with a RectTransform and the widget's components, wired the way
// the widget expects (a button's label, a slider's fill and handle ...).
//
//   GameObject& canvas = ui::CreateCanvas(scene);
//   Button& play = ui::CreateButton(canvas, "Play", "Play", {.position = {0, -100}, .size = {320, 90}});
//   play.onClick.AddListener([] { ... });
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Math.h"
#include "platform/render/TextLayout.h"

namespace kb {
class Scene;
class GameObject;
class Image;
class Text;
class Button;
class Toggle;
class Slider;
class Scrollbar;
class Dropdown;
class InputField;
}  // namespace kb

namespace kb::ui {

// Where a widget sits in its parent, in reference-resolution units: `anchor` is the
// point of the parent (0..1) it hangs from, `position` the offset of its `pivot` from
// there.
struct Place {
  glm::vec2 anchor{0.5f, 0.5f};
  glm::vec2 position{0.0f, 0.0f};
  glm::vec2 size{160.0f, 40.0f};
  glm::vec2 pivot{0.5f, 0.5f};
};

GameObject& CreateCanvas(Scene& scene, std::string name = "Canvas", int sortingOrder = 0);
// A bare UI object (RectTransform only) under `parent`.
GameObject& CreateObject(GameObject& parent, std::string name, const Place& place);
// A panel covering its whole parent, with an Image of `color` (transparent: a group).
GameObject& CreatePanel(GameObject& parent, std::string name, Color color = Color::Clear());
Image& CreateImage(GameObject& parent, std::string name, const Place& place, Color color = Color::White());
Text& CreateText(GameObject& parent, std::string name, std::string text, const Place& place,
                 float fontSize = 32.0f, TextAnchor alignment = TextAnchor::MiddleCenter,
                 Color color = Color::White());
// A button with a background Image and a centred label child named "Text".
Button& CreateButton(GameObject& parent, std::string name, std::string label, const Place& place,
                     Color color = {0.95f, 0.95f, 0.95f, 1.0f}, Color labelColor = {0.1f, 0.1f, 0.1f, 1.0f});
Toggle& CreateToggle(GameObject& parent, std::string name, std::string label, const Place& place, bool isOn = true);
// Children "Fill Area/Fill" and "Handle Slide Area/Handle".
Slider& CreateSlider(GameObject& parent, std::string name, const Place& place, float min = 0.0f,
                     float max = 1.0f, float value = 0.0f);
Scrollbar& CreateScrollbar(GameObject& parent, std::string name, const Place& place);
Dropdown& CreateDropdown(GameObject& parent, std::string name, const Place& place,
                         const std::vector<std::string>& options);
InputField& CreateInputField(GameObject& parent, std::string name, const Place& place,
                             std::string placeholder = "Enter text...");

}  // namespace kb::ui
