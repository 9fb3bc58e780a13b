#include "ai/TrafficSignal.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Time.h"

namespace kb {
namespace {

// A vehicle this far off square with a line is on another approach (turning out of the
// junction, or on the crossing road).
constexpr float kFacingLine = 0.7f;  // cosine
// m added to the reach test, so rounding never turns away a vehicle at its edge.
constexpr float kReachSlack = 0.1f;

}  // namespace

SignalAspect AspectAt(const SignalCycle& cycle, float seconds, int group) {
  const float period = cycle.period();
  if (!(period > 0.f)) return SignalAspect::Red;
  const float half = period * 0.5f;
  // Group 1 runs half a period behind group 0.
  float t = std::fmod(seconds + (group == 0 ? 0.f : half), period);
  if (t < 0.f) t += period;
  if (t < cycle.green) return SignalAspect::Green;
  if (t < cycle.green + cycle.amber) return SignalAspect::Amber;
  return SignalAspect::Red;
}

void TrafficSignal::Awake() { wokeAt_ = Time::timeAsDouble(); }

void TrafficSignal::Reach() const {
  reachLines_ = stopLines.size();
  reachCentre_ = Vec3(0.f);
  for (const StopLine& line : stopLines) reachCentre_ += line.at / static_cast<float>(stopLines.size());
  reachRadius_ = 0.f;
  for (const StopLine& line : stopLines)
    reachRadius_ = std::max(reachRadius_, glm::length(Vec3(line.at.x - reachCentre_.x, 0.f, line.at.z - reachCentre_.z)) +
                                              line.halfWidth);
}

SignalAspect TrafficSignal::aspect(int group) const {
  return AspectAt(cycle, static_cast<float>(Time::timeAsDouble() - wokeAt_) + offset, group);
}

bool TrafficSignal::Holds(const Vec3& front, const Vec3& forward, float ahead) const {
  // A line it holds at lies within `ahead` along and `halfWidth` across from the front, so
  // the front is within ahead + halfWidth of it: farther from every line, nothing holds.
  if (reachLines_ != stopLines.size()) Reach();
  const float reach = reachRadius_ + ahead + kReachSlack;
  const float dx = front.x - reachCentre_.x, dz = front.z - reachCentre_.z;
  if (dx * dx + dz * dz > reach * reach) return false;
  for (const StopLine& line : stopLines) {
    if (glm::dot(Vec3(forward.x, 0.f, forward.z), line.direction) < kFacingLine) continue;
    const Vec3 toLine{line.at.x - front.x, 0.f, line.at.z - front.z};
    const float before = glm::dot(toLine, line.direction);
    if (before < 0.f || before > ahead) continue;
    const Vec3 across = toLine - line.direction * before;
    if (glm::length(across) > line.halfWidth) continue;
    if (aspect(line.group) != SignalAspect::Green) return true;
  }
  return false;
}

}  // namespace kb
