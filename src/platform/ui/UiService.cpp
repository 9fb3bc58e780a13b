/*
 * Lays out the scene's canvases, keeps a flat list of what is visible, and uses that list both to
 * draw and to find what a pointer touches. Refresh must come before RoutePointers and
 * BuildDrawList, since both read visible_ as the last layout left it. Drawing walks the list
 * forwards and hit-testing walks it backwards, so the graphic drawn last is hit first. A press
 * stores its target objects under the pointer's id, and later frames send drags and the release to
 * those objects until the entry is erased.
 */
#include "platform/ui/UiService.h"

#include <algorithm>

#include "platform/core/Faults.h"
#include "platform/core/Scene.h"
#include "platform/input/InputState.h"
#include "platform/render/Font.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace kb {
namespace {

// The nearest object from `start` up through its parents with an active handler H.
template <class H>
GameObject* FindHandler(GameObject* start) {
  for (Transform* t = start != nullptr ? &start->transform() : nullptr; t != nullptr; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      // A disabled handler does not end the search: the climb goes on to an enabled one further
      // up.
      if (ComponentAs<H>(*c) != nullptr && c->isActiveAndEnabled()) return &t->gameObject();
    }
  }
  return nullptr;
}

// Calls the handler on every active component of `object` that implements H.
template <class H>
void Execute(GameObject* object, PointerEventData& event, void (H::*method)(PointerEventData&)) {
  if (object == nullptr || !object->activeInHierarchy()) return;
  // Targets are gathered before any is called, so a handler that adds a component does not disturb
  // the loop. Each is checked again just before its call, as an earlier handler may have disabled
  // it.
  std::vector<Component*> targets;
  for (const auto& c : object->components()) {
    if (ComponentAs<H>(*c) != nullptr) targets.push_back(c.get());
  }
  for (Component* c : targets) {
    if (!c->isActiveAndEnabled()) continue;
    Guarded(c, "pointer event", [&] { (ComponentAs<H>(*c)->*method)(event); });
  }
}

}  // namespace

void UiService::Register(Canvas& canvas) {
  // Registering a canvas twice keeps a single entry.
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
  stale_ = true;
}

void UiService::Unregister(Canvas& canvas) {
  std::erase(canvases_, &canvas);
  stale_ = true;
}

const std::vector<Canvas*>& UiService::SortedCanvases() {
  // Sorts a copy, so canvases_ keeps the registration order that decides between equal
  // sortingOrders.
  sorted_.assign(canvases_.begin(), canvases_.end());
  // An insertion sort: stable, in place, and the handful of canvases is nearly always in order.
  for (std::size_t i = 1; i < sorted_.size(); ++i) {
    // The strict comparison leaves equals in place: A(1), B(0), C(1) become B, A, C.
    for (std::size_t j = i; j > 0 && sorted_[j]->sortingOrder < sorted_[j - 1]->sortingOrder; --j)
      std::swap(sorted_[j], sorted_[j - 1]);
  }
  return sorted_;
}

void UiService::Layout(glm::vec2 screenSize) {
  // Cleared before the work, so a MarkStale made during the layout survives and the next Refresh
  // lays out again.
  stale_ = false;
  laidOutScreen_ = screenSize;
  for (Canvas* canvas : SortedCanvases()) {
    Guarded(canvas, "UI layout", [&] { canvas->FitScreen(screenSize); });
  }
  CollectVisible();
}

void UiService::Refresh(glm::vec2 screenSize) {
  // Runs before the stale test, so a sync that marks the UI stale is laid out in this same call.
  // SyncQueued must not queue or dequeue rectangles, as that would change the vector being walked.
  for (RectTransform* rect : moved_) rect->SyncQueued();
  moved_.clear();
  if (stale_ || screenSize != laidOutScreen_) Layout(screenSize);
}

void UiService::CollectVisible() {
  visible_.clear();
  struct Walker {
    std::vector<Visible>& out;
    void Visit(GameObject& object, float alpha, bool raycast) {
      if (!object.activeInHierarchy()) return;
      // Groups are read in a pass of their own, so they apply to this object's graphics whatever
      // the component order. Alphas multiply: 0.5 inside 0.5 gives 0.25, while a group that
      // ignores its parents starts again at 0.5. Both values are passed by copy, so siblings are
      // unaffected.
      for (const auto& c : object.components()) {
        if (auto* group = ComponentAs<CanvasGroup>(*c); group != nullptr && group->enabled()) {
          alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();
          raycast = group->ignoreParentGroups() ? group->blocksRaycasts() : raycast && group->blocksRaycasts();
        }
      }
      for (const auto& c : object.components()) {
        if (auto* selectable = ComponentAs<Selectable>(*c)) {
          selectable->UpdateTint();
        } else if (auto* graphic = ComponentAs<Graphic>(*c);
                   graphic != nullptr && graphic->enabled() && graphic->GetComponent<RectTransform>() != nullptr) {
          out.push_back({graphic, alpha, raycast});
        }
      }
      for (Transform* child : object.transform().children()) Visit(child->gameObject(), alpha, raycast);
    }
  };
  Walker walker{visible_};
  for (Canvas* canvas : SortedCanvases()) {
    if (canvas->isActiveAndEnabled()) walker.Visit(canvas->gameObject(), 1.0f, true);
  }
}

GameObject* UiService::Raycast(glm::vec2 point) {
  for (auto it = visible_.rbegin(); it != visible_.rend(); ++it) {
    if (it->groupsBlockRaycasts && it->graphic->raycastTarget &&
        it->graphic->rectTransform().ContainsScreenPoint(point)) return &it->graphic->gameObject();
  }
  return nullptr;
}

// Handles each pointer on its own. A press and a release in the same frame both go through one
// pass, so a quick tap still clicks.
void UiService::RoutePointers(const InputState& input) {
  for (const Pointer& p : input.pointers()) {
    PointerEventData event;
    event.pointerId = p.id;
    event.position = p.position;
    event.delta = p.delta;
    event.pressPosition = p.pressPosition;
    GameObject* hit = Raycast(p.position);
    event.hovered = hit;

    if (p.pressedThisFrame) {
      PointerState state;
      state.pressPosition = p.pressPosition;
      if (hit != nullptr) {
        GameObject* down = FindHandler<IPointerDownHandler>(hit);
        GameObject* click = FindHandler<IPointerClickHandler>(hit);
        // An object that only handles clicks still counts as pressed, so IsPointerOverUi is true
        // for it.
        state.press = down != nullptr ? down : click;
        state.click = click;
        state.drag = FindHandler<IDragHandler>(hit);
        event.pointerPress = state.press.getOrNull();
        event.pointerDrag = state.drag.getOrNull();
        Execute(down, event, &IPointerDownHandler::OnPointerDown);
      }
      // A press that hits nothing is stored too, with empty targets, so moving onto a widget later
      // does not start anything there.
      pointers_[p.id] = state;
    }
    auto found = pointers_.find(p.id);
    if (found == pointers_.end()) continue;  // went down before this scene existed
    PointerState& state = found->second;
    event.pointerPress = state.press.getOrNull();
    event.pointerDrag = state.drag.getOrNull();

    if (!p.releasedThisFrame) {
      GameObject* drag = state.drag.getOrNull();
      // Distance is measured from the press point, not per frame: an offset of (6, 8) is exactly
      // 10 and starts the drag. That frame sends both the begin and the first drag; later drags
      // are sent only when the pointer moves.
      if (drag != nullptr && !state.dragging && glm::length(p.position - state.pressPosition) >= kDragThreshold) {
        state.dragging = true;
        event.dragging = true;
        Execute(drag, event, &IBeginDragHandler::OnBeginDrag);
        Execute(drag, event, &IDragHandler::OnDrag);
      } else if (drag != nullptr && state.dragging && p.delta != glm::vec2(0.0f)) {
        event.dragging = true;
        Execute(drag, event, &IDragHandler::OnDrag);
      }
      continue;
    }

    event.dragging = state.dragging;
    Execute(state.press.getOrNull(), event, &IPointerUpHandler::OnPointerUp);
    GameObject* click = state.click.getOrNull();
    // A click needs a normal end, not another phase, and a release over an object that climbs to
    // the same click handler, so a child of the button counts. Having dragged does not prevent it.
    // The search runs after OnPointerUp, so a handler disabled there gets no click.
    if (p.phase == PointerPhase::Ended && click != nullptr && FindHandler<IPointerClickHandler>(hit) == click) {
      Execute(click, event, &IPointerClickHandler::OnPointerClick);
    }
    if (state.dragging) Execute(state.drag.getOrNull(), event, &IEndDragHandler::OnEndDrag);
    pointers_.erase(found);
  }
}

bool UiService::IsPointerOverUi(int pointerId) const {
  auto it = pointers_.find(pointerId);
  // Stays true while the pointer is held, even after it has moved off the widget.
  return it != pointers_.end() && it->second.press;
}

void UiService::Select(Selectable* selectable) { selected_ = selectable; }

void UiService::BuildDrawList(DrawList2D& list) {
  if (const auto font = Font::Default()) list.SetSolid(font->atlas().get(), font->solidUV());
  for (const Visible& v : visible_) {
    // Guarded for each graphic, so one that throws is logged and the rest are still drawn.
    Guarded(v.graphic, "UI draw", [&] { v.graphic->Populate(list, v.alpha); });
  }
}

}  // namespace kb
