#pragma once
// The scene's UI: its canvases, the per-pointer routing of presses, drags and releases
// to widgets, layout, and the draw list of everything visible.
//
// Routing: a pointer that goes down goes to the top raycast target under it (highest
// canvas sortingOrder first, then the last drawn); the object that takes the down keeps
// that pointer until it is released, whatever it moves over, so two fingers work two
// controls at once. Inactive objects, disabled graphics and subtrees under a CanvasGroup
// that does not block raycasts take no pointer.
#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Ref.h"
#include "platform/core/SceneService.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"

namespace kb {

class Scene;
class Canvas;
class RectTransform;
class InputState;

class UiService final : public SceneService {
 public:
  // Pixels a pointer must move from where it went down before a drag begins.
  static constexpr float kDragThreshold = 10.0f;

  explicit UiService(Scene& scene) : scene_(scene) {}

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);

  // Brings the UI up to date for routing or drawing: re-syncs the rectangles moved through
  // their Transform since the last call and, when anything else changed (canvases, graphics,
  // groups, widget states, the hierarchy or the screen), lays out every canvas again,
  // refreshes the widgets' state tints and collects what is visible. A frame where nothing
  // changed visits nothing.
  void Refresh(glm::vec2 screenSize);
  // Delivers this frame's pointer transitions from `input` to the widgets (hit-testing
  // what the last layout collected).
  void RoutePointers(const InputState& input);
  // Something that layout, tints or the visible list depend on changed: the next Refresh
  // lays out again.
  void MarkStale() { stale_ = true; }
  // A rectangle moved through its Transform (RectTransform keeps itself on or off the queue).
  void Queue(RectTransform& moved) { moved_.push_back(&moved); }
  void Dequeue(RectTransform& destroyed) { std::erase(moved_, &destroyed); }
  void BuildDrawList(DrawList2D& list);

  // The top raycast target's object under a screen point, or null.
  GameObject* Raycast(glm::vec2 point);
  // True while some pointer is held on a UI object (gameplay can ignore it then).
  bool IsPointerOverUi(int pointerId) const;

  Selectable* selected() const { return selected_.getOrNull(); }
  void Select(Selectable* selectable);

 private:
  struct PointerState {
    Ref<GameObject> press;   // took the down (and gets the up)
    Ref<GameObject> click;   // would take a click
    Ref<GameObject> drag;    // would take drags
    glm::vec2 pressPosition{0.0f};
    bool dragging = false;
  };
  struct Visible {
    Graphic* graphic;
    float alpha;
    bool groupsBlockRaycasts;  // the CanvasGroups above let pointers reach it
  };
  // Fits every canvas to the screen, re-applies the anchors, refreshes the widgets' state
  // tints and collects what is visible.
  void Layout(glm::vec2 screenSize);
  void CollectVisible();
  // The canvases bottom to top (by sortingOrder, then registration), kept in sorted_.
  const std::vector<Canvas*>& SortedCanvases();

  Scene& scene_;
  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> sorted_;
  bool stale_ = true;
  glm::vec2 laidOutScreen_{0.0f};
  std::vector<RectTransform*> moved_;  // kept for its capacity: queueing allocates nothing
  std::map<int, PointerState> pointers_;
  std::vector<Visible> visible_;  // all canvases, bottom to top
  Ref<Selectable> selected_;
};

}  // namespace kb
