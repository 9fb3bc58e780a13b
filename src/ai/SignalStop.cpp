#include "ai/SignalStop.h"

#include <fmt/format.h>

#include "ai/TrafficSignal.h"
#include "platform/core/ContentFault.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/paths/PathFollower.h"

namespace kb {
namespace {

// m beyond one frame's travel a vehicle looks ahead for a line: it stops this close to it.
constexpr float kStopMargin = 0.3f;
// Once stopped, it stays held while the line is at most this far ahead (it stopped short
// of the line by up to a frame's travel plus the margin).
constexpr float kHeldBand = 2.f;
// Traffic's pace after any stop, as after a stop for the bus.
constexpr float kDriveOnSpeed = 5.f;

}  // namespace

PathFollower& SignalStop::Follower() const {
  auto* follower = GetComponent<PathFollower>();
  if (follower == nullptr) throw ContentFault(fmt::format("the traffic vehicle '{}' needs a PathFollower", name()));
  return *follower;
}

void SignalStop::Start() {
  for (TrafficSignal* signal : scene().FindObjectsOfType<TrafficSignal>()) signals_.emplace_back(signal);
}

bool SignalStop::HeldWithin(float ahead) const {
  const Transform& t = transform();
  const Vec3 forward = t.forward();
  const Vec3 front = t.position() + forward * frontOffset;
  for (const Ref<TrafficSignal>& signal : signals_)
    if (const TrafficSignal* s = signal.getOrNull(); s && s->Holds(front, forward, ahead)) return true;
  return false;
}

void SignalStop::Update() {
  PathFollower& follower = Follower();
  const float ahead = holding_ ? kHeldBand : follower.speed * Time::deltaTime() + kStopMargin;
  if (!HeldWithin(ahead)) return;
  holding_ = true;
  follower.SetSpeed(0.f);
}

void SignalStop::FixedUpdate() {
  if (!holding_ || HeldWithin(kHeldBand)) return;
  holding_ = false;
  Follower().SetSpeed(kDriveOnSpeed);
}

}  // namespace kb
