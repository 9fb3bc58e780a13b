/*
 * Gives components their link to the object and scene, their enable switch, sequences and delayed
 * calls, and logs the exceptions their callbacks throw. The scene holds the sequences and the list
 * of delayed calls, so the methods here mostly pass `this` along as owner. Faults go through
 * ReportFault to LogOnce, which logs the first of a kind and counts the rest in a table shared by
 * all components. FlushRepeatedFaults writes out those counts and empties the table.
 */
#include "platform/core/Component.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "platform/core/ContentFault.h"
#include "platform/core/Faults.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace kb {

// gameObject_ is null until the component is attached, so these cannot be used from a component's
// constructor.
Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }
const std::string& Component::name() const { return gameObject_->name(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

// Before Awake, or once destruction is pending, only the flag changes. OnEnable also needs an
// active object, and live_ makes sure each OnDisable answers an earlier OnEnable.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!awoken_ || destroyPending()) return;
  if (enabled && !live_ && gameObject_->activeInHierarchy()) {
    // Set before the callback, so an OnEnable that disables its own component again gets its
    // OnDisable.
    live_ = true;
    scene().QueueStart(*this);
    Guarded(this, "OnEnable", [&] { OnEnable(); });
  } else if (!enabled && live_) {
    live_ = false;
    Guarded(this, "OnDisable", [&] { OnDisable(); });
  }
}

// Only the object's activity is tested here, so a disabled component on an active object passes. A
// refused start returns an empty handle.
SequenceHandle Component::StartSequence(Sequence sequence) {
  // Like the engines this game grew up on: an inactive object cannot run sequences.
  if (!gameObject_->activeInHierarchy()) {
    Log::Error("{} on '{}' started a sequence while its object is inactive; it does not run", TypeName(typeid(*this)),
               name());
    return {};
  }
  return scene().sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(const SequenceHandle& handle) { scene().sequences().Stop(handle); }
void Component::StopAllSequences() { scene().sequences().StopOwnedBy(*this); }

// Stores the due time, not the delay: 2.5 seconds asked for at frame time 10 falls due at 12.5.
void Component::ScheduleInvoke(std::function<void()> call, float seconds, float repeatSeconds) {
  scene().delayedCalls_.push_back(
      {this, lifetime(), std::move(call), TimeDriver::FrameTime() + seconds, repeatSeconds, Time::frameCount()});
}

// Empties the calls but leaves the entries in place, so the list keeps its size and order.
// IsInvoking skips emptied entries.
void Component::CancelInvoke() {
  for (auto& d : scene().delayedCalls_)
    if (d.owner == this) d.call = nullptr;
}

bool Component::IsInvoking() const {
  for (const auto& d : scene().delayedCalls_)
    if (d.owner == this && d.call) return true;
  return false;
}

namespace {

// What makes two faults the same: component, callback and message. The owner is only compared and
// hashed, never followed, so an entry may outlast its component.
struct FaultKey {
  const Component* owner;
  std::string call;
  std::string text;
  bool operator==(const FaultKey&) const = default;
};

struct FaultKeyHash {
  std::size_t operator()(const FaultKey& k) const noexcept {
    // The different multipliers keep equal call and text strings from cancelling each other out in
    // the xor.
    return std::hash<const void*>()(k.owner) ^ (std::hash<std::string>()(k.call) * 31) ^
           (std::hash<std::string>()(k.text) * 131);
  }
};

struct SeenFault {
  std::string line;     // as first logged
  std::size_t repeats;  // times seen since, not logged
};

std::unordered_map<FaultKey, SeenFault, FaultKeyHash>& SeenFaults() {
  static std::unordered_map<FaultKey, SeenFault, FaultKeyHash> seen;
  return seen;
}
// The sum of all `repeats` since the last flush.
std::size_t repeatedFaults = 0;

// Logs `line` the first time this fault is seen; counts it after that.
void LogOnce(const Component* owner, const char* call, const std::string& text, const std::string& line) {
  // try_emplace leaves an existing entry alone. A fault thrown 50 times gives one log line and a
  // count of 49.
  auto [it, first] = SeenFaults().try_emplace(FaultKey{owner, call, text}, SeenFault{line, 0});
  if (first) {
    Log::Error(line);
  } else {
    ++it->second.repeats;
    ++repeatedFaults;
  }
}

}  // namespace

// Call it only from inside a catch block: the bare `throw` raises the current exception again to
// sort it by type, and without one the program terminates. A null owner means the fault is named
// by `call` alone.
void ReportFault(const Component* owner, const char* call, FaultOutcome outcome) noexcept {
  const std::string where = owner ? fmt::format("{}.{} on '{}'", TypeName(typeid(*owner)), call, owner->name())
                                  : std::string(call);
  const char* consequence = outcome == FaultOutcome::SwitchedOff ? "; the component is switched off" : "";
  try {
    throw;
  } catch (const std::logic_error& e) {
    // A broken rule of the code, not of the content: carrying on would hide it.
    const std::string line = fmt::format("programmer error in {}: {}", where, e.what());
#ifndef NDEBUG
    std::fprintf(stderr, "%s\n", line.c_str());
    // Builds without NDEBUG end here, so the message goes straight to stderr first. Other builds
    // log it and carry on.
    std::abort();
#else
    LogOnce(owner, call, e.what(), line + consequence);
#endif
  } catch (const ContentFault& e) {
    LogOnce(owner, call, e.what(), fmt::format("content fault in {}: {}{}", where, e.what(), consequence));
  } catch (const std::exception& e) {
    // std::logic_error is a std::exception too, so this handler must stay below that one.
    LogOnce(owner, call, e.what(), fmt::format("error in {}: {}{}", where, e.what(), consequence));
  } catch (...) {
    LogOnce(owner, call, "", fmt::format("unknown error in {}{}", where, consequence));
  }
}

// Faults seen once are skipped, as their line is already in the log. After the clear, a fault that
// happens again is logged in full again.
void FlushRepeatedFaults() noexcept {
  for (const auto& [key, fault] : SeenFaults())
    if (fault.repeats > 0) Log::Info("{} (and {} times more)", fault.line, fault.repeats);
  SeenFaults().clear();
  repeatedFaults = 0;
}

std::size_t RepeatedFaultCount() noexcept { return repeatedFaults; }

}  // namespace kb
