// The AI driver's pedal, speed-limit and obstacle-ray rules, case by case.
#include <gtest/gtest.h>

#include "ai/AiDriving.h"

namespace kb::ai {
namespace {

// The expected pedals follow from simple ratios. In a brake zone of 50 km/h, 75 km/h is half the
// zone speed too fast and gives brake 0.5; 25 is half too slow and gives throttle 0.5; 120 would
// give 1.4 and is held at 1. Outside a zone the brake is 0.85 times the steering amount, so a half
// turn gives 0.425, and the throttle loses a tenth of navSteer, down to a floor of 0.75.
TEST(AiDriving, PedalDemands) {
  struct Row {
    const char* what;
    // The rows name only the fields they need; the others keep the defaults of PedalSituation.
    // Designated initialisers must stay in declaration order.
    PedalSituation s;
    float brake, gas;
  } rows[] = {
      {"zone 50 at 75 km/h: brake half, no throttle", {.speed = 75.f, .inBrakeZone = true, .brakeZoneSpeed = 50.f}, 0.5f, 0.f},
      {"zone 50 at 25 km/h: no brake, half throttle", {.speed = 25.f, .inBrakeZone = true, .brakeZoneSpeed = 50.f}, 0.f, 0.5f},
      {"zone 50 at 120 km/h: full brake", {.speed = 120.f, .inBrakeZone = true, .brakeZoneSpeed = 50.f}, 1.f, 0.f},
      {"zone 0 means stop, even at rest", {.speed = 0.f, .inBrakeZone = true, .brakeZoneSpeed = 0.f}, 1.f, 0.f},
      {"slow and straight: full throttle", {.speed = 5.f}, 0.f, 1.f},
      {"sharp turn below 25 km/h: no brake", {.speed = 20.f, .steer = 1.f, .navSteer = 1.f}, 0.f, 0.9f},
      {"sharp turn at 25 km/h: brake 0.85", {.speed = 25.f, .steer = 1.f, .navSteer = 1.f}, 0.85f, 0.9f},
      {"half turn at speed", {.speed = 60.f, .steer = -0.5f, .navSteer = -0.5f}, 0.425f, 0.95f},
      {"rays outweigh the route: throttle stays full", {.speed = 40.f, .steer = 0.2f, .navSteer = 0.1f, .rayInput = 0.8f}, 0.17f, 1.f},
      {"throttle never below 0.75", {.speed = 40.f, .steer = 0.f, .navSteer = 5.f}, 0.f, 0.75f},
      {"changing gear: no throttle", {.speed = 40.f, .changingGear = true}, 0.f, 0.f},
  };
  for (const Row& row : rows) {
    const Pedals p = PedalDemands(row.s);
    EXPECT_NEAR(p.brake, row.brake, 1e-5f) << row.what;
    EXPECT_NEAR(p.gas, row.gas, 1e-5f) << row.what;
  }
}

// The factor falls in a straight line over the last tenth of the limit: with a limit of 100, a
// speed of 95 leaves (100 - 95) / 10 = 0.5.
TEST(AiDriving, SpeedLimitLeavesFullThrottleUpToNinetyPercent) {
  struct Row {
    float speed, factor;
  } rows[] = {{0.f, 1.f}, {90.f, 1.f}, {95.f, 0.5f}, {100.f, 0.f}, {130.f, 0.f}};
  for (const Row& row : rows) EXPECT_NEAR(SpeedLimitFactor(row.speed, 100.f), row.factor, 1e-5f) << row.speed;
}

TEST(AiDriving, ObstacleRays) {
  // In the controller's order: wide right, wide left, tight right, tight left, side right, side left.
  const auto rays = [](std::vector<std::pair<int, float>> hits) {
    // Each ray starts as a miss with its steering weight and its length. A hit adds weight * (1 -
    // distance / length): tight right at 5 of 20 m gives -0.75, and with wide right at 0 the sum
    // is -1.25.
    std::vector<RayHit> out{{-0.5f, 20.f}, {0.5f, 20.f}, {-1.f, 20.f}, {1.f, 20.f}, {-1.f, 3.f}, {1.f, 3.f}};
    for (auto [ray, distance] : hits) {
      out[static_cast<std::size_t>(ray)].hit = true;
      out[static_cast<std::size_t>(ray)].distance = distance;
    }
    return out;
  };
  struct Row {
    const char* what;
    std::vector<RayHit> rays;
    float rayInput;
    bool ignore;
  } rows[] = {
      {"nothing seen", rays({}), 0.f, false},
      {"both tight rays at half length cancel", rays({{2, 10.f}, {3, 10.f}}), 0.f, false},
      {"right side ray at distance 0", rays({{4, 0.f}}), -1.f, true},
      {"left side ray at its end adds nothing", rays({{5, 3.f}}), 0.f, false},
      {"tight right at half length: not yet an override", rays({{2, 10.f}}), -0.5f, false},
      {"wide and tight right near", rays({{0, 0.f}, {2, 5.f}}), -1.25f, true},
  };
  for (const Row& row : rows) {
    const RaySteer steer = SteerFromRays(row.rays);
    EXPECT_NEAR(steer.rayInput, row.rayInput, 1e-5f) << row.what;
    // The waypoint is still followed at an input of -0.5 but ignored at -1, so the switch lies
    // between those two.
    EXPECT_EQ(steer.ignoreWaypointNow, row.ignore) << row.what;
  }
}

}  // namespace
}  // namespace kb::ai
