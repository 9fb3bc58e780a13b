/*
 * Checks the tables that RebuildGearTables derives from the engine tuning: a top speed and torque
 * curve for each gear and an up-shift speed for each gear but the last. The results go into
 * VehicleState, where a later call compares its inputs and keeps the curves if nothing changed.
 */
#include <gtest/gtest.h>

#include "kb_testing/LogCheck.h"
#include "platform/core/Log.h"
#include "vehicle/GearTables.h"

namespace kb {
namespace {

TEST(GearTables, DefaultsGiveTheDocumentedSpeedsAndCurves) {
  EngineTuning engine;
  VehicleState state;
  RebuildGearTables(engine, state);

  // The gears share the top speed of 242 km/h evenly, so the second one ends at 242 * 2 / 6 =
  // 80.7.
  const float top[] = {40.3f, 80.7f, 121.f, 161.3f, 201.7f, 242.f};
  const float upShift[] = {31.2f, 62.3f, 93.5f, 124.7f, 155.8f};
  ASSERT_EQ(state.maxSpeedForGear.size(), 6u);
  // There is one up-shift speed fewer than gears, since nothing follows the top gear.
  ASSERT_EQ(state.targetSpeedForGear.size(), 5u);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(state.maxSpeedForGear[i], top[i], 0.05f) << "gear " << i;
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(state.targetSpeedForGear[i], upShift[i], 0.05f) << "gear " << i;

  ASSERT_EQ(state.engineTorqueCurve.size(), 6u);
  const AnimationCurve& first = state.engineTorqueCurve[0];
  EXPECT_FLOAT_EQ(first.Evaluate(0.f), 2.f);
  EXPECT_NEAR(first.Evaluate(242.f / 6.f / 5.f), 2.5f, 1e-5f);  // 8.1 km/h: the launch peak
  EXPECT_NEAR(first.Evaluate(242.f / 6.f), 0.f, 1e-5f);         // 40.3 km/h: first gear's top
  EXPECT_FLOAT_EQ(first.Evaluate(300.f), 0.f);
  const Keyframe second[] = {{0.f, 0.683f}, {27.5f, 0.917f}, {91.7f, 0.05f}, {146.7f, -3.f}};
  ASSERT_EQ(state.engineTorqueCurve[1].length(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(state.engineTorqueCurve[1][k].time, second[k].time, 0.05f) << "key " << k;
    EXPECT_NEAR(state.engineTorqueCurve[1][k].value, second[k].value, 0.0005f) << "key " << k;
  }
}

TEST(GearTables, RebuildsCurvesOnlyWhenTheirInputsChange) {
  EngineTuning engine;
  VehicleState state;
  RebuildGearTables(engine, state);
  // The gear serves as a marker: a real rebuild would set it back to 0.
  state.currentGear = 3;
  RebuildGearTables(engine, state);
  EXPECT_EQ(state.currentGear, 3);  // nothing changed: curves kept, gear kept

  engine.maxspeed = 85.f;
  RebuildGearTables(engine, state);
  EXPECT_EQ(state.currentGear, 0);
  // The top gear reaches a tenth beyond the maximum speed: 85 * 1.1 = 93.5. First gear's curve
  // ends at a sixth of that, about 15.6.
  EXPECT_NEAR(state.maxSpeedForGear[5], 93.5f, 1e-3f);
  EXPECT_FLOAT_EQ(state.engineTorqueCurve[0].keys().back().time, 85.f * 1.1f / 6.f);

  engine.totalGears = 4;  // fewer gears: tables and curves follow
  RebuildGearTables(engine, state);
  EXPECT_EQ(state.maxSpeedForGear.size(), 4u);
  EXPECT_EQ(state.targetSpeedForGear.size(), 3u);
  EXPECT_EQ(state.engineTorqueCurve.size(), 4u);
}

TEST(GearTables, AGearCountBelowOneIsCorrectedWithAnError) {
  kb::testing::ExpectErrors({"You are trying to set your vehicle gear to 0 or below!"});
  for (int gears : {0, -2}) {
    EngineTuning engine;
    engine.totalGears = gears;
    VehicleState state;
    Log::Capture log;
    RebuildGearTables(engine, state);
    // One bad count must give one error, not one for each table that is built from it.
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0], "You are trying to set your vehicle gear to 0 or below! Why you trying to do this???");
    // The corrected count is written back into the tuning, so later readers see 1 as well.
    EXPECT_EQ(engine.totalGears, 1);
    EXPECT_EQ(state.maxSpeedForGear.size(), 1u);
    // A single gear has none above it to shift to.
    EXPECT_TRUE(state.targetSpeedForGear.empty());
    EXPECT_EQ(state.engineTorqueCurve.size(), 1u);
  }
}

}  // namespace
}  // namespace kb
