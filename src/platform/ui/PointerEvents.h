#pragma once
// Pointer events as widgets receive them, and the handler interfaces a component
// implements to receive them. An event goes to the nearest object, from the one hit
// upward through its parents, with an enabled component that handles it.
#include <glm/vec2.hpp>

namespace kb {

class GameObject;

struct PointerEventData {
  int pointerId = 0;                 // kMousePointerId (-1) or a finger 0, 1, ...
  glm::vec2 position{0.0f};          // screen pixels, origin bottom-left
  glm::vec2 delta{0.0f};             // since the previous frame
  glm::vec2 pressPosition{0.0f};
  GameObject* pointerPress = nullptr;  // the object that took the down
  GameObject* pointerDrag = nullptr;   // the object being dragged
  GameObject* hovered = nullptr;       // the top object under the pointer now
  bool dragging = false;
  bool used = false;

  void Use() { used = true; }
};

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& event) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& event) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& event) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& event) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& event) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& event) = 0;
};

}  // namespace kb
