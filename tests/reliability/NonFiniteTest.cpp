// Numbers that overflow or are not numbers at all: curves, clamps and bodies stay safe, and
// the asset reader refuses them (and integers that would not fit) naming the field.
#include <gtest/gtest.h>

#include "kb_testing/LogCheck.h"

#include <cmath>
#include <limits>
#include <string>

#include "../physics/PhysicsScene.h"
#include "platform/core/AnimationCurve.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"
#include "vehicle/Tolv_Settings.h"
#include "vehicle/VehicleTuning.h"

namespace kb {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// NaN compares false with every number, so a lookup or clamp built on plain comparisons can let it
// through; the table therefore fixes a definite result for it.
TEST(NonFinite, CurvesAndClampsGiveAKeyValueForAnyInput) {
  const AnimationCurve torque{{0.f, 2.f}, {20.f, 2.5f}, {60.f, 0.f}};
  AnimationCurve poisonedKeys{{0.f, 1.f}, {10.f, 3.f}};
  poisonedKeys.AddKey(kNaN, 5.f);  // a key at no time must not break the lookup
  // Were this key kept, time infinity would give the fraction inf/inf between it and the key at
  // 10, which is NaN.
  poisonedKeys.AddKey(kInf, 4.f);
  struct Case {
    float time;
    float curve;  // torque at `time`
    float clamp01;
  } cases[] = {
      {kNaN, 2.f, 0.f},   // NaN reads as the start (it once indexed one past the keys)
      {kInf, 0.f, 1.f},   // past the end holds the last key
      {-kInf, 2.f, 0.f},  // before the start holds the first
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(torque.Evaluate(c.time), c.curve) << c.time;
    EXPECT_FLOAT_EQ(Mathf::Clamp01(c.time), c.clamp01) << c.time;
    // Without clamping the fraction, 1 + (3 - 1) * t would itself be infinite or NaN.
    EXPECT_TRUE(std::isfinite(Mathf::Lerp(1.f, 3.f, c.time))) << c.time;
    EXPECT_TRUE(std::isfinite(poisonedKeys.Evaluate(c.time))) << c.time;
  }
  for (float t : {0.5f, 5.f, 9.9f, 1e30f}) EXPECT_TRUE(std::isfinite(poisonedKeys.Evaluate(t))) << t;
}

// Reading a bus tuning from `json` fails with a line holding `expected`, or ("") succeeds.
void ExpectTuningFault(const char* json, const char* expected) {
  std::string fault;
  try {
    // When the parse succeeds, the fault text stays empty. Exceptions other than ContentFault are
    // not caught here, so they fail the calling test.
    Resources::Parse<EngineTuning>("bus", json);
  } catch (const ContentFault& e) {
    fault = e.what();
  }
  // Success needs its own comparison: an empty string is found in any text, so a fault would go
  // unnoticed.
  if (*expected == '\0')
    EXPECT_EQ(fault, "") << json;
  else
    EXPECT_NE(fault.find(expected), std::string::npos) << json << ": " << (fault.empty() ? "accepted" : fault);
}

// 1e39 overflows a float and stops at the finiteness check, whereas -3.4e38 still fits in one and
// has to be caught by the field's range.
TEST(NonFinite, AssetValuesThatAreNotFiniteOrNotPhysicalAreRefusedByField) {
  const struct {
    const char* json;
    const char* expected;
  } cases[] = {
      {R"({"engineTorque": 1e39})", "EngineTuning.engineTorque: 1e+39 is not a finite number"},
      {R"({"maxspeed": -3.4e38})", "EngineTuning.maxspeed: -3.4e+38 is outside 1..1000"},
      {R"({"maxEngineRPM": 0})", "EngineTuning.maxEngineRPM: 0 is outside 100..50000"},
      {R"({"minEngineRPM": 8000})", "EngineTuning.minEngineRPM: 8000 is outside 0..7000"},
      {R"({"gearShiftingThreshold": 1.5})", "EngineTuning.gearShiftingThreshold: 1.5 is outside 0..1"},
  };
  for (const auto& c : cases) ExpectTuningFault(c.json, c.expected);
  // ExpectTuningFault parses EngineTuning only, so the settings are parsed directly, and just the
  // exception type is checked.
  EXPECT_THROW(Resources::Parse<Tolv_Settings>("settings", R"({"fixedTimeStep": 0})"), ContentFault);
  EXPECT_NO_THROW(Resources::Parse<EngineTuning>("bus", R"({"engineTorque": 3500, "maxspeed": 90})"));
}

TEST(NonFinite, ABodyGoneNonFiniteIsPutBackAtRestAndLoggedOnce) {
  kb::testing::ExpectErrors({"went non-finite"});
  test::PhysicsScene world;
  world.CreateFloor();
  GameObject& box = world.CreateBox("Crate", {0.f, 2.f, 0.f}, {1.f, 1.f, 1.f});
  Rigidbody& body = world.AddBody(box, 100.f);
  GameObject& other = world.CreateBox("Other", {5.f, 2.f, 0.f}, {1.f, 1.f, 1.f});
  world.AddBody(other, 100.f);
  world.Simulate(0.5f);
  const Vec3 before = box.transform().position();

  Log::Capture log;
  // The velocity is spoiled before each of three steps, yet one error must cover them all.
  for (int i = 0; i < 3; ++i) {
    body.SetVelocity({kInf, 0.f, kNaN});
    world.Step();
  }
  const Vec3 after = box.transform().position();
  EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.y) && std::isfinite(after.z));
  EXPECT_LT(glm::length(after - before), 0.5f);
  // Step itself has to clear the velocity, since nothing else touches the body between the last
  // step and this read.
  EXPECT_EQ(body.velocity(), Vec3(0.f));
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("body 'Crate' went non-finite"), std::string::npos) << log.errors()[0];
  // The second body shares the world and must not pick up the bad numbers.
  EXPECT_TRUE(std::isfinite(other.transform().position().y));
}

// 4294967300 is 2^32 + 4: cut to 32 bits first, it would become 4, a gear count within 1..20, and
// pass. 2000000000 fits in an int, so the field's own range has to refuse it.
TEST(IntegerFields, AreRangeCheckedBeforeNarrowing) {
  const struct {
    const char* json;
    const char* expected;  // "" when accepted
  } cases[] = {
      {R"({"totalGears": 4294967300})", "totalGears: 4294967300 is not a whole number from -2147483648 to 2147483647"},
      {R"({"totalGears": 2000000000})", "totalGears: 2000000000 is outside 1..20"},
      {R"({"totalGears": -4294967300})", "is not a whole number"},
      {R"({"totalGears": 2.5})", "totalGears: 2.5 is not a whole number"},
      {R"({"totalGears": 0})", "totalGears: 0 is outside 1..20"},
      {R"({"totalGears": 5})", ""},
  };
  for (const auto& c : cases) ExpectTuningFault(c.json, c.expected);
  // The helper shows only that nothing was thrown; this checks that the value arrives.
  EXPECT_EQ(Resources::Parse<EngineTuning>("bus", R"({"totalGears": 5})").totalGears, 5);
}

}  // namespace
}  // namespace kb
