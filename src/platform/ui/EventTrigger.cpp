/*
 * Runs the callbacks stored for one kind of pointer event, in the order they were added. Add wraps
 * each callback in its own entry, and Raise walks the entries and invokes those whose type
 * matches.
 */
#include "platform/ui/EventTrigger.h"

namespace kb {

void EventTrigger::Add(EventTriggerType type, std::function<void(PointerEventData&)> callback) {
  Entry entry;
  entry.eventID = type;
  entry.callback.AddListener(std::move(callback));
  triggers.push_back(std::move(entry));
}

void EventTrigger::Raise(EventTriggerType type, PointerEventData& event) {
  // By index: a callback may add entries.
  for (std::size_t i = 0; i < triggers.size(); ++i) {
    if (triggers[i].eventID == type) {
      // Invoked from a copy: a callback that calls Add can reallocate `triggers`, which would
      // destroy the stored callback while it runs. The size is read afresh each pass, so a
      // matching entry added meanwhile runs in this same Raise.
      const auto callback = triggers[i].callback;
      callback.Invoke(this, event);
    }
  }
}

}  // namespace kb
