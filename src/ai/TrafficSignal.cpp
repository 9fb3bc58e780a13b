#include "ai/TrafficSignal.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Time.h"

namespace kb {
namespace {

// A vehicle this far off square with a line is on another approach (turning out of the
// junction, or on the crossing road).
constexpr float kFacingLine = 0.7f;  // cosine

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

SignalAspect TrafficSignal::aspect(int group) const {
  return AspectAt(cycle, static_cast<float>(Time::timeAsDouble() - wokeAt_) + offset, group);
}

bool TrafficSignal::Holds(const Vec3& front, const Vec3& forward, float ahead) const {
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
