#pragma once
// The engine's guard around game code. A fault of the content or the data (ContentFault,
// or any other runtime exception) thrown by a lifecycle call or a sequence step is logged
// with the component and the call, and the frame carries on with the next call. The same
// fault again (same component, call and text) is not logged again but counted; the count
// is logged when the scene goes. A programmer error (std::logic_error) is no content fault:
// debug and test builds stop on it at once, optimised builds log it like one.
#include <cstddef>
#include <string_view>
#include <utility>

namespace kb {

class Component;

enum class FaultOutcome {
  CarryOn,      // the call ended; the component keeps running
  SwitchedOff,  // the component could not set itself up and is disabled (Awake, Start)
};

// Logs the exception being handled. Call only from inside a catch block.
void ReportFault(const Component* owner, const char* call, FaultOutcome outcome = FaultOutcome::CarryOn) noexcept;

// Logs, as one line each, how often each fault seen since the last flush came back, and
// forgets them (the scene calls it when it goes, so a new scene starts with a clean slate).
void FlushRepeatedFaults() noexcept;
// How many times faults were seen again and not logged since the last flush.
std::size_t RepeatedFaultCount() noexcept;

template <class F>
bool Guarded(const Component* owner, const char* call, F&& f,
             FaultOutcome outcome = FaultOutcome::CarryOn) noexcept {
  try {
    std::forward<F>(f)();
    return true;
  } catch (...) {
    ReportFault(owner, call, outcome);
    return false;
  }
}

}  // namespace kb
