#pragma once
// A widget's event (a button's click, a slider's new value): listeners are called in the
// order they were added. Each call is guarded: a listener that throws (a missing scene
// reference, say) is logged and the next listener still runs.
#include <functional>
#include <vector>

#include "platform/core/Faults.h"

namespace kb {

template <class... Args>
class UiEvent {
 public:
  void AddListener(std::function<void(Args...)> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  // `owner` names the component in the fault log.
  void Invoke(const Component* owner, Args... args) const {
    const auto listeners = listeners_;  // a listener may add or remove listeners
    for (const auto& listener : listeners) {
      Guarded(owner, "UI event", [&] { listener(args...); });
    }
  }

 private:
  std::vector<std::function<void(Args...)>> listeners_;
};

}  // namespace kb
