#include "platform/core/Component.h"

#include "platform/core/ContentFault.h"
#include "platform/core/Faults.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace kb {

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }
const std::string& Component::name() const { return gameObject_->name(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!awoken_ || destroyPending()) return;
  if (enabled && !live_ && gameObject_->activeInHierarchy()) {
    live_ = true;
    Guarded(this, "OnEnable", [&] { OnEnable(); });
  } else if (!enabled && live_) {
    live_ = false;
    Guarded(this, "OnDisable", [&] { OnDisable(); });
  }
}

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

void Component::ScheduleInvoke(std::function<void()> call, float seconds, float repeatSeconds) {
  scene().delayedCalls_.push_back(
      {this, lifetime(), std::move(call), TimeDriver::FrameTime() + seconds, repeatSeconds, Time::frameCount()});
}

void Component::CancelInvoke() {
  for (auto& d : scene().delayedCalls_)
    if (d.owner == this) d.call = nullptr;
}

bool Component::IsInvoking() const {
  for (const auto& d : scene().delayedCalls_)
    if (d.owner == this && d.call) return true;
  return false;
}

void ReportFault(const Component* owner, const char* call) noexcept {
  const std::string where = owner ? fmt::format("{}.{} on '{}'", TypeName(typeid(*owner)), call, owner->name())
                                  : std::string(call);
  try {
    throw;
  } catch (const ContentFault& e) {
    Log::Error("content fault in {}: {}", where, e.what());
  } catch (const std::exception& e) {
    Log::Error("error in {}: {}", where, e.what());
  } catch (...) {
    Log::Error("unknown error in {}", where);
  }
}

}  // namespace kb
