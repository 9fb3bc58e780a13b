#pragma once
// TrafficSignal: the lights of one junction. Its approaches come in two groups (the two
// roads that cross) taking turns: green, amber, then red both ways for a moment before the
// other group's green. Traffic asks it whether it may cross a stop line (SignalStop); the
// bus is never held, only traffic carries a SignalStop. The lamps follow `aspect()`.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace kb {

enum class SignalAspect { Green, Amber, Red };

struct SignalCycle {
  float green = 12.f;  // s each group shows green
  float amber = 3.f;   // s of amber after it
  float allRed = 2.f;  // s of red both ways before the other group's green
  float period() const { return 2.f * (green + amber + allRed); }
};

// What group 0 or 1 shows `seconds` into the cycle; group 0's green starts at 0.
SignalAspect AspectAt(const SignalCycle& cycle, float seconds, int group);

// Where the traffic of one approach waits: the middle of its lane at the line.
struct StopLine {
  Vec3 at{0.f};
  Vec3 direction{0.f, 0.f, 1.f};  // the way that traffic drives across it, on the ground
  float halfWidth = 3.f;          // m of line either side of `at`
  int group = 0;
};

class TrafficSignal final : public Component {
 public:
  SignalCycle cycle;
  float offset = 0.f;  // s into the cycle when the junction wakes, so neighbours switch apart
  std::vector<StopLine> stopLines;

  void Awake() override;
  SignalAspect aspect(int group) const;
  // Whether a vehicle with its front bumper at `front`, driving along `forward`, has to
  // stay short of a line that lies at most `ahead` m in front of it (the line is not green).
  // A front already over the line is never held.
  bool Holds(const Vec3& front, const Vec3& forward, float ahead) const;

 private:
  double wokeAt_ = 0.0;
  // A circle on the ground holding every stop line, so a vehicle far from the junction is
  // answered without looking at its lines (every traffic vehicle asks every junction).
  // Made again when lines are added.
  void Reach() const;
  mutable Vec3 reachCentre_{0.f};
  mutable float reachRadius_ = 0.f;
  mutable std::size_t reachLines_ = 0;
};

}  // namespace kb
