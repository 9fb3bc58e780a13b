/*
 * Derives each gear's top speed, upshift speed and torque curve from the engine tuning, for the
 * drivetrain steps to index by currentGear. The speed tables are sized and filled first, because
 * the first gear's curve needs its top speed. Curves are replaced only when their inputs have
 * changed, and that also puts the vehicle back in gear 0.
 */
#include "vehicle/GearTables.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace kb {

namespace {

using Mathf::Lerp;

// Higher gears pull less and peak later. For gear 1 of 4 at maxspeed 100, the multiplier starts at
// 0.525, peaks at 0.875 at 18.75 km/h, is down to 0.05 at 62.5 and reaches -3 at 100, so
// overrunning a gear holds the wheel back.
AnimationCurve GearCurve(int gear, int gears, float maxspeed, float firstGearTopSpeed) {
  const float n = static_cast<float>(gears);
  const float i = static_cast<float>(gear);
  if (gear == 0) return AnimationCurve{{0.f, 2.f}, {firstGearTopSpeed / 5.f, 2.5f}, {firstGearTopSpeed, 0.f}};
  return AnimationCurve{{0.f, Lerp(1.f, 0.05f, (i + 1.f) / n)},
                        {Lerp(0.f, 0.75f * maxspeed, i / n), Lerp(1.f, 0.5f, i / n)},
                        {Lerp(0.f, 1.25f * maxspeed, (i + 1.f) / n), 0.05f},
                        {2.f * Lerp(0.f, maxspeed, (i + 1.f) / n), -3.f}};
}

}  // namespace

void RebuildGearTables(EngineTuning& engine, VehicleState& state) {
  // Corrected before anything is sized from it, so the tables are never empty.
  if (engine.totalGears < 1) {
    Log::Error("You are trying to set your vehicle gear to 0 or below! Why you trying to do this???");
    engine.totalGears = 1;
  }
  const int gears = engine.totalGears;
  const auto count = static_cast<std::size_t>(gears);
  if (state.maxSpeedForGear.size() != count) state.maxSpeedForGear.assign(count, 0.f);
  if (state.targetSpeedForGear.size() != count - 1) state.targetSpeedForGear.assign(count - 1, 0.f);

  // With 4 gears and maxspeed 100 the top speeds are 27.5, 55, 82.5 and 110. A shifting threshold
  // of 0.8 puts the generated upshifts at 20, 40 and 60, below each gear's top speed.
  for (int i = 0; i < gears; ++i)
    state.maxSpeedForGear[static_cast<std::size_t>(i)] =
        Lerp(0.f, engine.maxspeed * 1.1f, static_cast<float>(i + 1) / static_cast<float>(gears));

  if (engine.autoGenerateTargetSpeedsForChangingGear)
    for (int i = 0; i + 1 < gears; ++i)
      state.targetSpeedForGear[static_cast<std::size_t>(i)] =
          Lerp(0.f, engine.maxspeed * Mathf::Clamp01(engine.gearShiftingThreshold),
               static_cast<float>(i + 1) / static_cast<float>(gears));

  // A changed gear count also needs new curves, or the current gear could have none.
  const bool stale = state.orgMaxSpeed != engine.maxspeed ||
                     state.orgGearShiftingThreshold != engine.gearShiftingThreshold ||
                     state.engineTorqueCurve.size() != count;
  // Authored curves are left alone here, but the gear is still clamped because the gear count may
  // have shrunk.
  if (!engine.autoGenerateGearCurves || !stale) {
    state.currentGear = std::clamp(state.currentGear, 0, gears - 1);
    return;
  }

  state.engineTorqueCurve.clear();
  state.engineTorqueCurve.reserve(count);
  state.currentGear = 0;
  for (int i = 0; i < gears; ++i)
    state.engineTorqueCurve.push_back(GearCurve(i, gears, engine.maxspeed, state.maxSpeedForGear[0]));
  // Remembering the inputs is what ends the stale state. Without it the curves would be rebuilt at
  // each call and the vehicle held in gear 0.
  state.orgMaxSpeed = engine.maxspeed;
  state.orgGearShiftingThreshold = engine.gearShiftingThreshold;
}

}  // namespace kb
