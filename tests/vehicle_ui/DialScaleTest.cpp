// The dials' numbers: spaced by the arc and the printed width, at round steps, for any range.
#include "content/gameplay/DialScale.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>

#include "vehicle/VehicleTuning.h"

namespace kb::content {
namespace {

// About how wide DejaVu Sans prints digits at the dial's size.
const DialNumbers kNumbers{80.f, [](const std::string& number) { return 15.f * static_cast<float>(number.size()); }};

float ApartAlongTheArc(const DialScale& scale, float step) {
  return glm::radians(step * scale.degreesPerUnit) * kNumbers.radius;
}

// Every number the dial prints, from its zero up.
std::vector<std::string> Numbers(const DialScale& scale) {
  std::vector<std::string> printed;
  for (float value = 0.f; value <= scale.top + 1e-3f; value += scale.numberStep) printed.push_back(scale.Number(value));
  return printed;
}

float Lead(float printedStep) { return printedStep / std::pow(10.f, std::floor(std::log10(printedStep) + 1e-4f)); }

bool IsRound(float printedStep) {
  const float lead = Lead(printedStep);
  return std::abs(lead - 1.f) < 1e-3f || std::abs(lead - 2.f) < 1e-3f || std::abs(lead - 5.f) < 1e-3f;
}

// 50 -> 20, 20 -> 10, 10 -> 5.
float RoundStepBelow(float printedStep) { return printedStep / (std::lround(Lead(printedStep)) == 5 ? 2.5f : 2.f); }

// Neighbours stand apart, the step is round, and the next rounder step down would crowd them.
void ExpectLaidOut(const DialScale& scale) {
  const float widest = kNumbers.width(Numbers(scale).back());
  EXPECT_GE(ApartAlongTheArc(scale, scale.numberStep), widest + kDialNumberGap);
  const float printedStep = scale.numberStep / scale.numberDivisor;
  EXPECT_TRUE(IsRound(printedStep)) << printedStep;
  if (const float smaller = RoundStepBelow(printedStep); smaller >= 1.f) {
    EXPECT_LT(ApartAlongTheArc(scale, smaller * scale.numberDivisor), widest + kDialNumberGap) << "not the closest";
  }
  const float ticksPerNumber = scale.numberStep / scale.tickStep;
  EXPECT_EQ(ticksPerNumber, std::round(ticksPerNumber)) << "long ticks fall on short-tick places";
}

TEST(DialScale, SpeedNumbersKeepApartAtRoundStepsAndPassTheTopSpeed) {
  const struct {
    float maxspeed;
    bool mph;
    std::vector<std::string> printed;
  } cases[] = {
      {85.f, false, {"0", "50", "100"}},  // the city bus: 20 km/h steps would touch
      {220.f, false, {"0", "50", "100", "150", "200", "250"}},
      {30.f, false, {"0", "50"}},         // a short arc: its two ends
      {85.f, true, {"0", "50", "100"}},
      {400.f, false, {"0", "50", "100", "150", "200", "250", "300", "350", "400", "450"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maxspeed);
    EngineTuning engine;
    engine.maxspeed = c.maxspeed;
    const DialScale scale = SpeedScale(engine, c.mph, kNumbers);
    EXPECT_EQ(Numbers(scale), c.printed);
    EXPECT_GT(scale.top, c.mph ? c.maxspeed * 0.62f : c.maxspeed);
    ExpectLaidOut(scale);
  }
}

TEST(DialScale, RevolutionNumbersKeepApartAndTheRedStartsAtTheRedLine) {
  const struct {
    float maxEngineRPM;
    std::vector<std::string> printed;
  } cases[] = {
      {2600.f, {"0", "1", "2", "3"}},
      {7000.f, {"0", "1", "2", "3", "4", "5", "6", "7"}},
      {1500.f, {"0", "1", "2"}},
      {18000.f, {"0", "2", "4", "6", "8", "10", "12", "14", "16", "18"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maxEngineRPM);
    EngineTuning engine;
    engine.maxEngineRPM = c.maxEngineRPM;
    const DialScale scale = RevolutionScale(engine, kNumbers);
    EXPECT_EQ(Numbers(scale), c.printed);
    EXPECT_GE(scale.top, c.maxEngineRPM * 1.05f);
    EXPECT_EQ(scale.redFrom, c.maxEngineRPM);
    ExpectLaidOut(scale);
  }
}

}  // namespace
}  // namespace kb::content
