// The diagnostic overlay's read-out and its key, on the real bus.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "kb_testing/BusScene.h"
#include "kb_testing/SettingsOverride.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "vehicle/Telemetry.h"

namespace kb::testing {
namespace {

// Returns a copy of the first matching line, searching only the filled part of the array.
std::optional<TelemetryLine> LineStarting(const TelemetryReadout& readout, std::string_view start) {
  for (int i = 0; i < readout.count; ++i)
    if (readout.lines[static_cast<std::size_t>(i)].view().starts_with(start)) return readout.lines[static_cast<std::size_t>(i)];
  return std::nullopt;
}

// Press and release each get a frame of their own. Without the release, a second tap of the same
// key would not count as a new press.
void Tap(BusScene& s, KeyCode key) {
  Input::State().QueueKey(key, true);
  s.Seconds(1.0 / 60.0);
  Input::State().QueueKey(key, false);
  s.Seconds(1.0 / 60.0);
}

TEST(Telemetry, OffAsShippedTheKeyShowsAndHidesItAndItHidesWithoutControl) {
  BusScene s(0.f, /*driver=*/false);
  s.Seconds(0.2);
  EXPECT_FALSE(TelemetryShown(s.car()));
  Tap(s, s.car().settings().telemetryKB);
  EXPECT_TRUE(TelemetryShown(s.car()));
  s.car().canControl = false;
  EXPECT_FALSE(TelemetryShown(s.car()));
  // Losing control hides the overlay but does not switch it off. Had it been switched off, the
  // next tap would show it again and the last check would fail.
  s.car().canControl = true;
  Tap(s, s.car().settings().telemetryKB);
  EXPECT_FALSE(TelemetryShown(s.car()));
}

TEST(Telemetry, TheReadOutFollowsTheEngineGearboxAidsAndWheelsInTheirCells) {
  BusScene s;
  s.Drive(1.f);
  s.Seconds(3.0);
  TelemetryReadout readout;
  ReadTelemetry(s.car(), {0.25f, -0.5f, 0.f}, readout);
  const auto rpm = LineStarting(readout, "Engine RPM : ");
  ASSERT_TRUE(rpm);
  // The read-out rounds the engine speed up, so the expected text uses ceil too.
  EXPECT_EQ(rpm->view(), "Engine RPM : " + std::to_string(static_cast<int>(std::ceil(s.car().state.engineRPM))));
  EXPECT_EQ(rpm->at, glm::vec2(-390.f, 10.f));
  EXPECT_TRUE(LineStarting(readout, "Speed (KM/H)"));
  EXPECT_TRUE(LineStarting(readout, "Engine Running : Running"));
  EXPECT_TRUE(LineStarting(readout, "ABS: True. Current State: "));
  EXPECT_TRUE(LineStarting(readout, "Mobile Vertical Tilt : -0.5"));
  const auto tilt = LineStarting(readout, "Mobile Horizontal Tilt : 0.25");
  ASSERT_TRUE(tilt);
  EXPECT_EQ(tilt->at, glm::vec2(-390.f, 230.f)) << "clear of the rear-left wheel's lines";
  const auto rightWheel = LineStarting(readout, "Front Right Wheel RPM : ");
  ASSERT_TRUE(rightWheel);
  EXPECT_EQ(rightWheel->at, glm::vec2(200.f, 10.f));
  const auto rearGrip = LineStarting(readout, "Rear Left Wheel Forward Grip : ");
  ASSERT_TRUE(rearGrip);
  EXPECT_EQ(rearGrip->at, glm::vec2(0.f, 250.f));
  // Each pair of lines is compared once. Two lines at the same position would be drawn over each
  // other.
  for (int i = 0; i < readout.count; ++i)
    for (int j = i + 1; j < readout.count; ++j)
      EXPECT_NE(readout.lines[static_cast<std::size_t>(i)].at, readout.lines[static_cast<std::size_t>(j)].at)
          << readout.lines[static_cast<std::size_t>(i)].view() << " lies on " << readout.lines[static_cast<std::size_t>(j)].view();
  EXPECT_GT(readout.gas, 0.5f);
  EXPECT_EQ(readout.brake, 0.f);
}

struct GearCase {
  // This text also becomes the test's name suffix, so it must be unique and contain only letters,
  // digits or underscores.
  const char* what;
  bool changing;
  int direction, gear;
  const char* line;
};

class TelemetryGear : public ::testing::TestWithParam<GearCase> {};

TEST_P(TelemetryGear, ShowsTheGearOrNeutralWhileItChanges) {
  const GearCase& c = GetParam();
  BusScene s;
  s.Seconds(0.1);
  // The state is changed after the last step and read at once, so the controller has no chance to
  // overwrite it.
  VehicleState& state = s.car().state;
  state.changingGear = c.changing;
  state.direction = c.direction;
  state.currentGear = c.gear;
  TelemetryReadout readout;
  ReadTelemetry(s.car(), glm::vec3(0.f), readout);
  const auto line = LineStarting(readout, "Gear No : ");
  ASSERT_TRUE(line);
  EXPECT_EQ(line->view(), c.line) << c.what;
}

// Gears count from zero, so 2 shows as 3. The changing case has gear 1, which would show as 2, but
// a change in progress takes precedence and shows N.
INSTANTIATE_TEST_SUITE_P(Gearbox, TelemetryGear,
                         ::testing::Values(GearCase{"third", false, 1, 2, "Gear No : 3"},
                                           GearCase{"reverse", false, -1, 0, "Gear No : R"},
                                           GearCase{"changing", true, 1, 1, "Gear No : N"}),
                         [](const auto& p) { return std::string(p.param.what); });

TEST(Telemetry, SpeedIsLabelledInTheSettingsUnitsButNotConverted) {
  SettingsOverride settings;
  settings->units = Units::MPH;
  BusScene s;
  s.Seconds(0.1);
  s.car().state.speed = 41.2f;
  TelemetryReadout readout;
  ReadTelemetry(s.car(), glm::vec3(0.f), readout);
  const auto speed = LineStarting(readout, "Speed ");
  ASSERT_TRUE(speed);
  // 41.2 is rounded up to 42; a conversion to miles per hour would have given about 26.
  EXPECT_EQ(speed->view(), "Speed (MP/H)42");
}

}  // namespace
}  // namespace kb::testing
