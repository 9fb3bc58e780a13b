/*
 * Turns the six pointer handler interfaces into one list of typed entries, so code can react to
 * presses and drags without a component class of its own. Each handler override passes its event
 * to Raise with the matching type, and Raise runs the entries of that type.
 */
#pragma once
// Pointer events routed to callbacks set at run time (the on-screen steering wheel adds
// its press, drag and release handlers this way).
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

namespace kb {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

// Implementing all six interfaces makes this component a handler for each of these events even
// when no entry matches, so while enabled it keeps them from handlers on parent objects.
class EventTrigger final : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
 public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerDown;
    UiEvent<PointerEventData&> callback;
  };
  // Public and unsorted; several entries may share a type, and they run in list order.
  std::vector<Entry> triggers;

  void Add(EventTriggerType type, std::function<void(PointerEventData&)> callback);

  void OnPointerDown(PointerEventData& e) override { Raise(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Raise(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Raise(EventTriggerType::PointerClick, e); }
  void OnBeginDrag(PointerEventData& e) override { Raise(EventTriggerType::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Raise(EventTriggerType::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Raise(EventTriggerType::EndDrag, e); }

 private:
  void Raise(EventTriggerType type, PointerEventData& event);
};

}  // namespace kb
