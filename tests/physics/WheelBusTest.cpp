// A 12 t bus on our raycast wheels, on real Bullet: load and sag, holding still, braking,
// coasting and wheelspin.
#include <gtest/gtest.h>

#include <cmath>

#include "WheelWorld.h"

namespace kb::test {
namespace {

constexpr btScalar kG = btScalar(9.81);
constexpr btScalar kHandbrake = 20000;  // N*m per rear wheel: holds the bus on a 20 % slope
constexpr btScalar kLock = 100000;      // N*m: locks any wheel

struct SagCase {
  const char* what;
  int wheels;
  btVector3 centreOfMass;
};

TEST(WheelBusTest, SettlesAtTargetCarryingItsWeight) {
  const SagCase cases[] = {
      {"two axles", 4, {0, 0, 0}},
      {"three axles", 6, {0, 0, 0}},
      // Weight biased to the rear and low: the rear springs carry more, still at the target.
      {"rear-heavy", 4, {0.2f, -0.5f, -1.5f}},
  };
  for (const SagCase& c : cases) {
    SCOPED_TRACE(c.what);
    WheelWorld w;
    BusSetup setup;
    setup.wheels = c.wheels;
    setup.centreOfMass = c.centreOfMass;
    setup.dropHeight = 0.05f;
    Bus& bus = w.AddBus(setup);
    w.Simulate(5);
    const btScalar target = setup.wheel.targetPosition * setup.wheel.suspensionDistance;
    for (const auto& wheel : bus.wheels) {
      EXPECT_TRUE(wheel->contact.grounded);
      EXPECT_NEAR(wheel->suspensionLength, target, 0.002f);
    }
    EXPECT_NEAR(bus.SuspensionForce(), setup.mass * kG, setup.mass * kG * 0.005f);
  }
}

TEST(WheelBusTest, StandsStillOnFlatGround) {
  WheelWorld w;
  Bus& bus = w.AddBus();
  w.Simulate(1);
  const btVector3 start = bus.position();
  w.Simulate(60);
  EXPECT_LT((bus.position() - start).length(), 0.001f);
}

struct HoldCase {
  btScalar slope;  // percent
  bool braked;     // rear wheels at handbrake strength
  bool across;     // parked across the slope instead of facing uphill
};

TEST(WheelBusTest, HoldsOnSlopesWhenBrakedAndRollsWhenNot) {
  std::vector<HoldCase> cases;
  for (btScalar slope : {0.0f, 5.0f, 10.0f, 20.0f})
    for (bool braked : {true, false})
      for (bool across : {false, true}) cases.push_back({slope, braked, across});

  for (const HoldCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.slope << "% " << (c.braked ? "braked" : "free") << ' '
                                    << (c.across ? "across" : "uphill"));
    WheelWorld w;
    w.SetSlope(c.slope, c.across);
    Bus& bus = w.AddBus();
    bus.Brake(0, c.braked ? kHandbrake : 0);
    w.Simulate(1);
    if (c.braked || c.across || c.slope == 0) {
      // Measured where the tyres meet the ground: the body's lean on its springs is no drift.
      const btVector3 start = bus.Footprint();
      w.Simulate(60);
      const btVector3 drift = bus.Footprint() - start;
      if (c.braked || c.slope == 0) {
        EXPECT_LT(drift.length(), 0.01f);
      } else {
        // Free wheels across a slope may roll along, but tyres do not slide sideways.
        EXPECT_LT(std::fabs(drift.x()), 0.01f);
      }
    } else {
      // Rolls back down from rest as a body whose wheels spin up with it:
      // a = g sin(angle) m / (m + sum I/r^2), for 3 s after the first second.
      const btVector3 start = bus.position();
      w.Simulate(3);
      const btScalar angle = std::atan(c.slope / 100);
      btScalar equivalent = bus.mass;
      for (const auto& wheel : bus.wheels) equivalent += btScalar(0.5) * wheel->params.mass;
      const btScalar accel = kG * std::sin(angle) * bus.mass / equivalent;
      const btScalar expected = btScalar(0.5) * accel * (16 - 1);
      const btScalar rolled = start.z() - bus.position().z();
      EXPECT_NEAR(rolled, expected, expected * 0.1f);
    }
  }
}

TEST(WheelBusTest, PullsAwayOnASlopeOnceTheBrakeIsReleased) {
  WheelWorld w;
  w.SetSlope(10, false);
  Bus& bus = w.AddBus();
  bus.Brake(0, kHandbrake);
  w.Simulate(3);
  const btVector3 start = bus.position();
  // A little more drive than the slope takes to hold the bus.
  const btScalar holding = bus.mass * kG * std::sin(std::atan(0.1f)) * bus.wheels[0]->params.radius / 2;
  bus.Brake(0, 0);
  bus.Drive(holding * 1.2f);
  w.Simulate(0.5f);
  EXPECT_GT(bus.position().z() - start.z(), 0.01f);
}

btScalar LockedStop(btScalar dt) {
  WheelWorld w(dt);
  Bus& bus = w.AddBus();
  w.Simulate(1);
  bus.Launch(50 / btScalar(3.6));
  bus.Brake(kLock, kLock);
  const btScalar start = bus.position().z();
  w.Simulate(4);
  return bus.position().z() - start;
}

TEST(WheelBusTest, LockedWheelsStopInThePhysicalDistance) {
  const btScalar v = 50 / btScalar(3.6), mu = 0.8f;
  const btScalar physical = v * v / (2 * mu * kG);  // 12.29 m
  const btScalar at50 = LockedStop(0.02f);
  const btScalar at100 = LockedStop(0.01f);
  EXPECT_NEAR(at50, physical, physical * 0.05f);
  EXPECT_NEAR(at100, physical, physical * 0.05f);
  EXPECT_NEAR(at50, at100, at100 * 0.03f);
}

TEST(WheelBusTest, StaysStoppedWithQuietSlipsAfterBraking) {
  WheelWorld w;
  Bus& bus = w.AddBus();
  w.Simulate(1);
  bus.Launch(50 / btScalar(3.6));
  bus.Brake(kLock, kLock);
  w.Simulate(4);
  w.Simulate(2, [&] {
    EXPECT_LT(bus.speed(), 0.001f);
    for (const auto& wheel : bus.wheels) {
      EXPECT_EQ(wheel->contact.forwardSlip, 0);
      EXPECT_EQ(wheel->contact.sidewaysSlip, 0);
    }
  });
}

TEST(WheelBusTest, SteeringRightTurnsRightOnTheArcTheWheelsDescribe) {
  WheelWorld w;
  Bus& bus = w.AddBus();
  w.Simulate(1);
  bus.Launch(4);
  const btScalar steer = 15;
  for (size_t i = 0; i < bus.wheels.size(); ++i)
    if (!bus.IsRear(i)) bus.wheels[i]->steerAngle = steer;
  bus.Drive(3000);
  w.Simulate(4);
  const btVector3 forward = bus.body->getWorldTransform().getBasis().getColumn(2);
  EXPECT_GT(forward.x(), 0.3f) << "heading swung toward +x";
  EXPECT_GT(bus.position().x(), 1);
  // At low speed the tyres barely slip: yaw rate = v tan(steer) / wheelbase (8.5 m).
  const btScalar v = bus.body->getLinearVelocity().length();
  const btScalar expected = v * std::tan(steer * SIMD_PI / 180) / 8.5f;
  EXPECT_NEAR(bus.body->getAngularVelocity().y(), expected, expected * 0.1f);
}

TEST(WheelBusTest, CoastingNeverGainsEnergy) {
  WheelWorld w;
  Bus& bus = w.AddBus();
  w.Simulate(1);
  bus.Launch(15);
  btScalar last = bus.KineticEnergy();
  const btScalar start = last;
  int rises = 0;
  w.Simulate(20, [&] {
    const btScalar now = bus.KineticEnergy();
    if (now > last * (1 + 1e-6f)) ++rises;
    last = now;
  });
  EXPECT_EQ(rises, 0);
  EXPECT_LT(last, start);
  EXPECT_GT(bus.speed(), 10) << "free rolling loses little";
}

TEST(WheelBusTest, RollingResistanceSlowsACoastingBusAtItsCoefficientTimesG) {
  // A coefficient c takes c*g off the speed each second, less for the wheels' spin: slowing
  // them takes its share too, as if each added I/r^2 to the body's mass. With the game's
  // heavy wheels (a fifteenth of the body each) that is a tenth on four wheels and a fifth
  // on six.
  for (const int wheels : {4, 6}) {
    BusSetup setup;
    setup.wheels = wheels;
    setup.wheel.dampingRate = 0;
    setup.wheel.rollingResistance = 0.02f;
    WheelWorld w;
    Bus& bus = w.AddBus(setup);
    w.Simulate(1);
    bus.Launch(10);
    w.Simulate(5);
    const btScalar spinMass = static_cast<btScalar>(wheels) * 0.5f * setup.wheel.mass;  // I/r^2 of each disc wheel
    EXPECT_NEAR(10 - bus.speed(), 5 * 0.02f * kG * setup.mass / (setup.mass + spinMass), 0.01f) << wheels << " wheels";
    w.Simulate(60);
    EXPECT_LT(bus.speed(), 0.01f) << wheels << " wheels: it comes to rest and stays";
  }
}

TEST(WheelBusTest, FullThrottleOnLowGripSpinsAndRecovers) {
  WheelWorld w;
  BusSetup setup;
  setup.wheel.forwardFriction.stiffness = 0.15f;  // wet grass
  Bus& bus = w.AddBus(setup);
  w.Simulate(1);
  bus.Drive(6000);
  w.Simulate(0.5f);
  const btScalar extremum = setup.wheel.forwardFriction.extremumSlip;
  for (size_t i = 0; i < bus.wheels.size(); ++i) {
    if (!bus.IsRear(i)) continue;
    EXPECT_LT(bus.wheels[i]->contact.forwardSlip, -extremum) << "spinning";
    EXPECT_GT(bus.wheels[i]->angularVelocity * 0.5f, 2 * bus.speed());
  }
  // Only the tyre's little grip slows the spinning wheel down again.
  bus.Drive(0);
  w.Simulate(3);
  for (const auto& wheel : bus.wheels) {
    EXPECT_LT(std::fabs(wheel->contact.forwardSlip), extremum) << "gripping again";
    EXPECT_NEAR(wheel->angularVelocity * 0.5f, bus.speed(), 0.05f);
  }
}

}  // namespace
}  // namespace kb::test
