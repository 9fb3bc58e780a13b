#pragma once
// The engine's guard around game code: a ContentFault (or any other exception) thrown by a
// lifecycle call or a sequence step is logged with the component and the call, and the
// frame carries on with the next call.
#include <utility>

namespace kb {

class Component;

// Logs the exception being handled. Call only from inside a catch block.
void ReportFault(const Component* owner, const char* call) noexcept;

template <class F>
bool Guarded(const Component* owner, const char* call, F&& f) noexcept {
  try {
    std::forward<F>(f)();
    return true;
  } catch (...) {
    ReportFault(owner, call);
    return false;
  }
}

}  // namespace kb
