// The real bus, headless on flat asphalt, driven through its input fields.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kb_testing/BusScene.h"
#include "platform/physics/WheelCollider.h"
#include "vehicle/Tolv_WheelCollider.h"

namespace kb::testing {
namespace {

float Roll(Transform& t) { return Mathf::DeltaAngle(0.f, t.eulerAngles().z); }

TEST(BusDriving, FullThrottleReaches50ShiftingUpInOrderAndTopsOutNear85) {
  BusScene s;
  s.Seconds(2.5);  // the engine starts and the bus settles on its springs
  ASSERT_TRUE(s.car().state.engineRunning);
  std::vector<int> gears{s.car().state.currentGear};
  s.Drive(1.f);
  const double to50 = s.RunWhile(
      [&] {
        if (s.car().state.currentGear != gears.back()) gears.push_back(s.car().state.currentGear);
        return s.speed() < 50.f;
      },
      40.0);
  EXPECT_GE(to50, 12.0);
  EXPECT_LE(to50, 20.0);
  EXPECT_EQ(gears, (std::vector<int>{0, 1, 2}));
  EXPECT_NEAR(s.frame().position().x, 0.f, 0.05f) << "drives straight";

  s.Seconds(60.0);
  EXPECT_GT(s.speed(), 80.f);
  EXPECT_LT(s.speed(), 90.f);
  EXPECT_EQ(s.car().state.currentGear, 3);
}

TEST(BusDriving, BrakingFrom50StopsStraightAndStaysStopped) {
  BusScene s;
  s.Seconds(2.5);
  s.Drive(1.f);
  s.RunWhile([&] { return s.speed() < 50.f; }, 40.0);
  const Vec3 start = s.frame().position();
  const float heading = s.heading();
  s.Drive(0.f, 1.f);
  const double stopping = s.RunWhile([&] { return s.speed() > 0.05f; }, 20.0);
  const Vec3 stop = s.frame().position();
  // A firm stop for a bus: 2.5..6 m/s^2 on average.
  EXPECT_GT(stopping, 13.9 / 6.0);
  EXPECT_LT(stopping, 13.9 / 2.5);
  EXPECT_NEAR(stop.x, start.x, 0.1f);
  EXPECT_NEAR(Mathf::DeltaAngle(heading, s.heading()), 0.f, 0.5f);
  s.Seconds(3.0);
  EXPECT_LT(glm::length(s.frame().position() - stop), 0.01f) << "held by the brakes";
}

TEST(BusDriving, A20mCircleAt20KmhHoldsItsLine) {
  // A driver who holds 20 km/h and steers on the distance from the circle's centre, the way
  // a path follower would; the bus must settle onto the line and stay there, without sawing
  // at the wheel, without leaning hard and without lifting a wheel.
  BusScene s;
  s.Seconds(2.5);
  const Vec3 centre{20.f, 0.f, 0.f};  // a right-hand circle through the start, heading +z
  constexpr float kRadius = 20.f;
  float previousError = 0.f;
  double t = 0.0;
  float worstError = 0.f, worstRoll = 0.f, minSteer = 1.f, maxSteer = -1.f;
  bool allWheelsDown = true;
  float lapAngle = 0.f;
  Vec3 lastOffset = s.frame().position() - centre;
  while (t < 50.0) {
    const Vec3 offset = s.frame().position() - centre;
    const float error = std::hypot(offset.x, offset.z) - kRadius;  // + outside the circle
    const float v = s.speed();
    const float steer = std::clamp(0.45f + 0.08f * error + 2.f * (error - previousError) / s.fx.frameSeconds() * 0.05f,
                                   -1.f, 1.f);
    previousError = error;
    s.Drive(std::clamp((20.f - v) * 0.3f, 0.f, 1.f), std::clamp((v - 21.f) * 0.3f, 0.f, 1.f), steer);
    s.fx.Frames(1);
    t += s.fx.frameSeconds();
    if (t < 25.0) {
      lastOffset = offset;
      continue;  // getting up to speed and onto the line
    }
    lapAngle += std::abs(SignedAngle(lastOffset, offset, Axis::up));
    lastOffset = offset;
    worstError = std::max(worstError, std::abs(error));
    worstRoll = std::max(worstRoll, std::abs(Roll(s.frame())));
    minSteer = std::min(minSteer, steer);
    maxSteer = std::max(maxSteer, steer);
    for (const auto& wheel : s.car().allWheelColliders) allWheelsDown = allWheelsDown && wheel->wheelCollider().isGrounded();
  }
  EXPECT_GT(lapAngle, 300.f) << "a lap was driven";
  EXPECT_LT(worstError, 0.5f);
  EXPECT_LT(maxSteer - minSteer, 0.1f);
  EXPECT_LT(worstRoll, 3.f);
  EXPECT_TRUE(allWheelsDown);
  EXPECT_NEAR(s.speed(), 20.f, 1.5f);
}

TEST(BusDriving, FullLockAtCitySpeedsNeverTipsTheBus) {
  for (const float entry : {30.f, 50.f}) {
    BusScene s;
    s.Seconds(2.5);
    s.Drive(1.f);
    s.RunWhile([&] { return s.speed() < entry; }, 40.0);
    float worstRoll = 0.f;
    s.Drive(0.3f, 0.f, 1.f);
    s.RunWhile(
        [&] {
          worstRoll = std::max(worstRoll, std::abs(Roll(s.frame())));
          return true;
        },
        6.0);
    EXPECT_LT(worstRoll, 6.f) << "entering at " << entry << " km/h";
    EXPECT_GT(s.frame().up().y, 0.99f) << "entering at " << entry << " km/h";
  }
}

TEST(BusDriving, TheParkingHandbrakeHoldsItOnASlope) {
  struct Case {
    float grade;  // rise over run
    bool parked;  // control off: the controller pulls the handbrake
    bool holds;
  } cases[] = {{0.f, true, true}, {0.10f, true, true}, {0.20f, true, true}, {0.10f, false, false}};
  for (const Case& c : cases) {
    BusScene s(std::atan(c.grade) * Mathf::Rad2Deg, /*driver=*/false);
    s.car().canControl = !c.parked;
    s.Seconds(2.5);
    const Vec3 start = s.frame().position();
    s.Seconds(30.0);
    const float moved = glm::length(s.frame().position() - start);
    if (c.holds) {
      EXPECT_LT(moved, 0.01f) << c.grade * 100 << " % grade";
    } else {
      EXPECT_GT(moved, 1.f) << c.grade * 100 << " % grade, no handbrake";
    }
  }
}

}  // namespace
}  // namespace kb::testing
