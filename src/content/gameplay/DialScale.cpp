#include "content/gameplay/DialScale.h"

#include <cmath>

#include <fmt/format.h>
#include <glm/glm.hpp>

#include "vehicle/VehicleTuning.h"
#include "vehicle_ui/Tolv_DashboardInputs.h"

namespace kb::content {
namespace {

// The round steps 1, 2, 5, 10, 20, 50, ... of the printed numbers, smallest first.
float RoundStep(int index) {
  constexpr float kLeads[] = {1.f, 2.f, 5.f};
  return kLeads[index % 3] * std::pow(10.f, static_cast<float>(index / 3));
}

// Long ticks at the numbers, with short ones halving a 1 or 2 step and fifthing a 5.
float TickStep(float numberStep, float divisor) {
  const float printed = numberStep / divisor;
  const float lead = printed / std::pow(10.f, std::floor(std::log10(printed) + 1e-4f));
  return numberStep / (std::lround(lead) == 5 ? 5.f : 2.f);
}

// Picks the smallest round step whose neighbouring numbers, along the arc, stand at least
// the widest number plus the gap apart. `end` says where the scale ends for a step.
template <class EndFor>
DialScale Lay(DialScale scale, const DialNumbers& numbers, EndFor endFor) {
  for (int index = 0;; ++index) {
    const float step = RoundStep(index) * scale.numberDivisor;
    scale.top = endFor(step);
    const float widest = numbers.width(scale.Number(std::floor(scale.top / step) * step));
    const float apart = glm::radians(step * scale.degreesPerUnit) * numbers.radius;
    // A step past the whole scale prints only its zero: nothing further can crowd.
    if (apart >= widest + kDialNumberGap || step >= scale.top) {
      scale.numberStep = step;
      scale.tickStep = TickStep(step, scale.numberDivisor);
      return scale;
    }
  }
}

}  // namespace

std::string DialScale::Number(float value) const { return fmt::format("{}", std::lround(value / numberDivisor)); }

DialScale SpeedScale(const EngineTuning& engine, bool mph, const DialNumbers& numbers) {
  const float top = mph ? engine.maxspeed * needles::kMphPerKmh : engine.maxspeed;
  DialScale scale{0.f, 0.f, 0.f, 1.f, 0.f, 1.f, mph ? "mph" : "km/h"};
  scale = Lay(scale, numbers, [top](float step) { return (std::floor(top / step) + 1.f) * step; });
  scale.redFrom = scale.top + 1.f;  // a speed dial has no red
  return scale;
}

DialScale RevolutionScale(const EngineTuning& engine, const DialNumbers& numbers) {
  const float end = std::ceil(engine.maxEngineRPM * 1.05f / 500.f) * 500.f;
  const DialScale scale{0.f, 0.f, 0.f, 1000.f, engine.maxEngineRPM, needles::kDegreesPerRpm, "x1000 rpm"};
  return Lay(scale, numbers, [end](float) { return end; });
}

}  // namespace kb::content
