/*
 * Stateless arithmetic that turns measured speed, steering and ray hits into pedal, speed-limit
 * and steering values, relying on clamped ramps so that out-of-range ratios saturate.
 */
#include "ai/AiDriving.h"

#include <algorithm>
#include <cmath>

namespace kb::ai {
namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }

}  // namespace

Pedals PedalDemands(const PedalSituation& s) {
  Pedals p;
  // A zone of speed 0 means stop: full brake, no throttle (its ratios would divide by zero).
  const bool stopZone = s.inBrakeZone && s.brakeZoneSpeed <= 0.f;
  if (stopZone) {
    p.brake = 1.f;
  } else if (s.inBrakeZone) {
    // With a zone speed of 40, driving at 60 gives half brake and 80 or more gives full; below 40
    // the clamp holds it at 0.
    p.brake = Lerp(0.f, 1.f, (s.speed - s.brakeZoneSpeed) / s.brakeZoneSpeed);
  } else {
    p.brake = s.speed >= 25.f ? Lerp(0.f, 0.85f, std::abs(s.steer)) : 0.f;
  }
  if (s.changingGear || stopZone) {
    p.gas = 0.f;
  } else if (s.inBrakeZone) {
    p.gas = Lerp(1.f, 0.f, s.speed / s.brakeZoneSpeed);
  } else {
    p.gas = s.speed < 10.f ? 1.f : std::clamp(1.f + (std::abs(s.rayInput) - std::abs(s.navSteer)) / 10.f, 0.75f, 1.f);
  }
  return p;
}

float SpeedLimitFactor(float speed, float maximumSpeed) {
  // The ramp starts at 10 so the cap at 1 holds until late: at 95 of 100 it gives 0.5.
  return maximumSpeed > 0.f ? std::min(1.f, Lerp(10.f, 0.f, speed / maximumSpeed)) : 0.f;
}

RaySteer SteerFromRays(const std::vector<RayHit>& rays) {
  RaySteer out;
  bool any = false;
  for (const RayHit& ray : rays) {
    if (!ray.hit || ray.length <= 0.f) continue;
    any = true;
    // Contributions are signed, so hits with opposite start values cancel.
    out.rayInput += Lerp(ray.startValue, 0.f, ray.distance / ray.length);
  }
  out.ignoreWaypointNow = any && std::abs(out.rayInput) > 0.5f;
  return out;
}

}  // namespace kb::ai
