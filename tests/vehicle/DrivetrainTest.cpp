/*
 * Checks engine, clutch, rev limiter, pedals, gearbox and wheel torque as plain functions over
 * shared tuning and state structs. The fixture runs them in the order of a physics step: pedals,
 * engine, clutch, limiter, launch level. Each call reads what earlier ones left in VehicleState,
 * so the order matters. The table tests set that state by hand and look at a single decision. The
 * gear tables have to be built before anything that reads shift speeds or torque curves.
 */
#include <gtest/gtest.h>

#include "vehicle/Drivetrain.h"
#include "vehicle/GearTables.h"

namespace kb {
namespace {

// At 0.02 s a step, 50 steps make one second; the loop counts below are to be read that way.
constexpr float kStep = 0.02f;

// A vehicle with the default tables and a running engine, standing still in first gear.
struct Drivetrain : ::testing::Test {
  EngineTuning engine;
  SteeringTuning steering;
  VehicleState state;
  DriverInputs inputs;

  void SetUp() override {
    // The tables come first, because the torque curves and shift speeds used by the steps are
    // empty without them.
    RebuildGearTables(engine, state);
    state.engineRunning = true;
    // The throttle is ignored while the engine is still starting, so a run level below 1 could
    // leave every test without gas.
    state.engineRunLevel = 1.f;
  }
  // One physics step's engine work, with the wheels at `wheelSpeed` km/h.
  void Step(float wheelSpeed = 0.f) {
    EngineStepInput in;
    in.dt = kStep;
    // Both wheel speeds are equal, as for a vehicle whose driven wheels turn alike.
    in.wheelSpeedA = in.wheelSpeedB = wheelSpeed;
    in.pedals = ApplyPedals(engine, state, inputs, true);
    EngineStep(engine, steering, state, in);
    ClutchStep(engine, state, in.pedals.appliedGas, inputs.handbrakeInput, wheelSpeed, kStep);
    // The limiter runs after the engine step, so it judges the engine speed that was just worked
    // out.
    RevLimiter(engine, state);
    // The pedals are worked out again, because the limiter may just have set cutGas. The first
    // result would then still hold gas that no longer applies.
    LaunchStep(state, ApplyPedals(engine, state, inputs, true).appliedGas, kStep);
  }
};

TEST_F(Drivetrain, IdleSettlesBelowTheIdleReference) {
  // Ten seconds are enough for the engine speed to settle. It ends between half the idle reference
  // and the reference itself, with the clutch open and the vehicle at rest.
  for (int i = 0; i < 500; ++i) Step();
  EXPECT_GT(state.engineRPM, 0.5f * engine.minEngineRPM);
  EXPECT_LT(state.engineRPM, engine.minEngineRPM);
  EXPECT_NEAR(state.clutchInput, 1.f, 1e-4f);
  EXPECT_TRUE(state.atRest);
}

TEST_F(Drivetrain, ClutchStaysOpenUntilTheLaunchLevelReachesAQuarter) {
  // Two seconds of idling open the clutch first, so the loop below starts from a settled state.
  for (int i = 0; i < 100; ++i) Step();  // idling at standstill first
  inputs.gasInput = 1.f;
  int steps = 0;
  while (state.launched < 0.25f) {
    Step();
    // The step that reaches 0.25 is left out of the check, because the clutch may start to close
    // in it.
    if (state.launched < 0.25f) {
      EXPECT_GT(state.clutchInput, 0.999f) << "step " << steps;
    }
    // This ends the loop after 100 steps if the launch level never rises.
    ASSERT_LT(++steps, 100);
  }
  // The level rises by about 1 per second, so a quarter takes 0.25 s or 12.5 steps; the margin of
  // two steps accepts 11 to 14.
  EXPECT_NEAR(steps * kStep, 0.25f, 2 * kStep);
  for (int i = 0; i < 10; ++i) Step();
  // Ten more steps, 0.2 s, are enough for the clutch to start biting.
  EXPECT_LT(state.clutchInput, 0.7f);
  // The clutch keeps slipping at launch and closes fully as the wheels near the up-shift speed.
  for (int i = 0; i < 200; ++i) Step(state.targetSpeedForGear[0]);
  EXPECT_LT(state.clutchInput, 0.01f);
}

TEST_F(Drivetrain, NeutralAndHandbrakeHoldTheClutchOpen) {
  inputs.gasInput = 1.f;
  for (int i = 0; i < 50; ++i) Step(20.f);
  // The clutch must be mostly closed first, or the checks for an open one would prove nothing.
  ASSERT_LT(state.clutchInput, 0.5f);
  state.NGear = true;
  Step(20.f);
  // One step is enough: neutral opens the clutch at once instead of easing it open.
  EXPECT_FLOAT_EQ(state.clutchInput, 1.f);
  // Even with full gas, neutral passes no torque to the wheels.
  EXPECT_FLOAT_EQ(MotorTorque(engine, state, 1.f, 1.f, 20.f, engine.engineTorque), 0.f);
  for (int i = 0; i < 50; ++i) Step(20.f);
  EXPECT_GT(state.engineRPM, 0.9f * engine.maxEngineRPM);  // revs freely with the throttle
  state.NGear = false;
  // A half-pulled handbrake opens the clutch as fully as neutral does; the amount makes no
  // difference.
  inputs.handbrakeInput = 0.5f;
  Step(20.f);
  EXPECT_FLOAT_EQ(state.clutchInput, 1.f);
}

TEST_F(Drivetrain, RevLimiterCutsAt105PercentAndReleasesBelow100) {
  // The rows share one state, since the result depends on what came before. With a maximum of
  // 7000, the cut starts at 7350 and lasts through 7100 and 7000 until the speed is below 7000.
  // That is why 7200 gives false at the end although 7100 gave true.
  const struct {
    float rpm;
    bool cut;
  } sequence[] = {{6900, false}, {7300, false}, {7350, true}, {7100, true}, {7000, true}, {6990, false}, {7200, false}};
  for (const auto& s : sequence) {
    state.engineRPM = s.rpm;
    RevLimiter(engine, state);
    EXPECT_EQ(state.cutGas, s.cut) << s.rpm << " rpm";
  }
  // With the limiter off, even 9000 rpm must not set the cut.
  engine.useRevLimiter = false;
  state.engineRPM = 9000.f;
  RevLimiter(engine, state);
  EXPECT_FALSE(state.cutGas);
}

// Gas and brake trade places only in reverse with a fully automatic gearbox: 0.3 and 0.8 come out
// as 0.8 and 0.3. A gear change takes away the gas alone. The limiter also takes the brake in
// automatic, but leaves it in manual.
TEST(Pedals, FollowTheGearboxAndTheEngine) {
  struct Case {
    const char* what;
    bool automatic, semi;
    int direction;
    float runLevel;
    bool changing, cut;
    float gas, brake;
    float appliedGas, appliedBrake;
  } cases[] = {
      {"driving forward", true, false, 1, 1, false, false, 0.7f, 0.2f, 0.7f, 0.2f},
      {"automatic reverse swaps the pedals", true, false, -1, 1, false, false, 0.3f, 0.8f, 0.8f, 0.3f},
      {"semi-automatic reverse keeps them", true, true, -1, 1, false, false, 0.3f, 0.8f, 0.3f, 0.8f},
      {"manual reverse keeps them", false, false, -1, 1, false, false, 0.3f, 0.8f, 0.3f, 0.8f},
      {"engine still starting", true, false, 1, 0.25f, false, false, 1, 0, 0, 0},
      {"gear change under way", true, false, 1, 1, true, false, 1, 0.5f, 0, 0.5f},
      {"rev limiter: no gas and no brake", true, false, 1, 1, false, true, 1, 0.5f, 0, 0},
      {"rev limiter, manual: brake still works", false, false, 1, 1, false, true, 1, 0.5f, 0, 0.5f},
      {"inputs out of range are clamped", true, false, 1, 1, false, false, 1.5f, -1, 1, 0},
  };
  for (const Case& c : cases) {
    EngineTuning engine;
    engine.semiAutomaticGear = c.semi;
    VehicleState state;
    state.direction = c.direction;
    state.engineRunLevel = c.runLevel;
    state.changingGear = c.changing;
    state.cutGas = c.cut;
    // The values are given by position, with gas and brake first.
    DriverInputs inputs{c.gas, c.brake, 0.f, 0.f, 1.f};
    const Pedals p = ApplyPedals(engine, state, inputs, c.automatic);
    EXPECT_FLOAT_EQ(p.appliedGas, c.appliedGas) << c.what;
    EXPECT_FLOAT_EQ(p.appliedBrake, c.appliedBrake) << c.what;
  }
}

// GearboxStep returns the gear to change to, or nothing. A down-shift needs a speed below 80 % of
// the lower gear's target: from gear 2 that is 0.8 * 62.3 = 49.9 km/h, so 49 shifts down and 50
// does not. The gap to the up-shift speed keeps the gearbox from hunting between two gears.
TEST(Gearbox, DecidesWhichGearChangeToStart) {
  // This lies outside the valid answers, which are -1 for reverse and 0 and up for the forward
  // gears, so it can stand for no change.
  constexpr int kNone = -99;
  struct Case {
    const char* what;
    int gear, direction;
    float speed;  // km/h
    bool changing, canGoReverse;
    float brake, forward;  // pedal, m/s
    bool automatic, ai;
    int expected;
  } cases[] = {
      {"brake held at standstill selects reverse", 0, 1, 0, false, true, 0.95f, 0, true, false, -1},
      {"not while still rolling forward", 0, 1, 4, false, true, 0.95f, 1.2f, true, false, kNone},
      {"not when reverse is refused", 0, 1, 0, false, false, 0.95f, 0, true, false, kNone},
      {"not during a gear change", 0, 1, 0, true, true, 0.95f, 0, true, false, kNone},
      {"not with a manual gearbox", 0, 1, 0, false, true, 0.95f, 0, false, false, kNone},
      {"an AI driver never selects reverse", 0, 1, 0, false, true, 0.95f, 0, true, true, kNone},
      {"releasing the brake in reverse returns to first", 0, -1, 0, false, true, 0.05f, -0.5f, true, false, 0},
      {"not while reversing faster than 1 m/s", 0, -1, 5, false, true, 0.05f, -1.5f, true, false, kNone},
      {"still in reverse while the pedal drives", 0, -1, 5, false, true, 0.5f, -1.5f, true, false, kNone},
      {"up-shift at the target speed", 0, 1, 31.2f, false, true, 0, 8.7f, true, false, 1},
      {"an AI driver shifts up too", 2, 1, 94, false, true, 0, 26, true, true, 3},
      {"no up-shift from the top gear", 5, 1, 200, false, true, 0, 55, true, false, kNone},
      {"down-shift below 80 % of the lower gear's target", 2, 1, 49, false, true, 0, 13.6f, true, false, 1},
      {"no down-shift just above it", 2, 1, 50, false, true, 0, 13.9f, true, false, kNone},
      {"an AI driver shifts down too", 2, 1, 30, false, true, 0, 8, true, true, 1},
      {"manual gearbox: no automatic shifts", 0, 1, 60, false, true, 0, 16, false, false, kNone},
  };
  for (const Case& c : cases) {
    EngineTuning engine;
    VehicleState state;
    // The tables are built before the case is filled in, because building new curves sets the gear
    // back to 0.
    RebuildGearTables(engine, state);
    state.currentGear = c.gear;
    state.direction = c.direction;
    state.speed = c.speed;
    state.changingGear = c.changing;
    state.canGoReverse = c.canGoReverse;
    // The front wheel turns whenever the case has a speed, so that a moving vehicle is not taken
    // for one at standstill.
    GearboxInput in{c.brake, c.forward, /*frontLeftRpm=*/c.speed > 0 ? 100.f : 0.f, c.automatic, c.ai};
    const std::optional<int> target = GearboxStep(engine, state, in);
    EXPECT_EQ(target.value_or(kNone), c.expected) << c.what;
  }
}

// The permission works as a latch. Braking from speed takes it away, stopping alone does not bring
// it back, and only letting go of the brake at standstill does. A driver who holds the brake
// through a stop therefore does not end up in reverse.
TEST_F(Drivetrain, WithoutAutoReverseReverseIsRefusedAfterBrakingFromSpeed) {
  EngineStepInput in;
  auto step = [&](float forward, float brake) {
    // The body speed has no sign, while the forward speed keeps it.
    in.bodySpeed = std::abs(forward);
    in.forwardSpeed = forward;
    in.pedals = {0.f, brake};
    in.autoReverse = false;
    EngineStep(engine, steering, state, in);
  };
  step(0.f, 0.f);
  EXPECT_TRUE(state.canGoReverse);
  step(10.f, 1.f);  // braking at 36 km/h
  EXPECT_FALSE(state.canGoReverse);
  step(0.f, 1.f);   // stopped, brake still held
  EXPECT_FALSE(state.canGoReverse);
  step(0.f, 0.05f);  // brake released at standstill
  EXPECT_TRUE(state.canGoReverse);
}

TEST(DriveTorque, LayoutDecidesWhichWheelsAreDriven) {
  struct Case {
    WheelType layout;
    float biased;
    bool extraDriven;
    // No value means that the wheel is not driven at all, which is not the same as being driven
    // with zero torque.
    std::optional<float> front, rear, extra;
  } cases[] = {
      {WheelType::FWD, 100, true, 2000.f, std::nullopt, 2000.f},
      {WheelType::RWD, 100, true, std::nullopt, 2000.f, 2000.f},
      {WheelType::AWD, 100, false, 1000.f, 1000.f, std::nullopt},
      {WheelType::BIASED, 70, true, 600.f, 1400.f, 2000.f},
  };
  for (const Case& c : cases) {
    EngineTuning engine;
    engine._wheelTypeChoise = c.layout;
    // The bias is the rear share in percent: 70 gives the rear 1400 of 2000 and the front the
    // other 600. The other layouts ignore it, and AWD splits evenly.
    engine.biasedWheelTorque = c.biased;
    // The extra rear wheels follow this switch alone and get the full torque in any of these
    // layouts, without taking it from the other axles.
    engine.applyEngineTorqueToExtraRearWheelColliders = c.extraDriven;
    EXPECT_EQ(BaseDriveTorque(engine, WheelPlace::Front), c.front) << static_cast<int>(c.layout);
    EXPECT_EQ(BaseDriveTorque(engine, WheelPlace::Rear), c.rear) << static_cast<int>(c.layout);
    EXPECT_EQ(BaseDriveTorque(engine, WheelPlace::ExtraRear), c.extra) << static_cast<int>(c.layout);
  }
}

TEST_F(Drivetrain, MotorTorqueFollowsTheGearCurveAndStopsAtTopSpeed) {
  // A clutch input of 0 is a closed clutch that passes everything, and 1 is an open one.
  state.clutchInput = 0.f;
  // First gear at standstill: curve value 2.
  EXPECT_FLOAT_EQ(MotorTorque(engine, state, 1.f, 1.f, 0.f, 2000.f), 4000.f);
  EXPECT_FLOAT_EQ(MotorTorque(engine, state, 0.5f, 1.f, 0.f, 2000.f), 2000.f);
  state.clutchInput = 0.25f;
  // A quarter-open clutch passes three quarters: 2000 * 2 * 0.75 = 3000.
  EXPECT_FLOAT_EQ(MotorTorque(engine, state, 1.f, 1.f, 0.f, 2000.f), 3000.f);
  // Reverse drives backwards with the curve read at the backward speed.
  state.clutchInput = 0.f;
  state.direction = -1;
  // This is 8.07 km/h backwards, where the first curve peaks at 2.5, so 2000 * 2.5 = 5000 with the
  // sign of reverse.
  EXPECT_FLOAT_EQ(MotorTorque(engine, state, 1.f, 1.f, -242.f / 6.f / 5.f, 2000.f), -5000.f);
  state.direction = 1;
  // A tenth over the top speed already cuts the drive; there is no fading out.
  state.speed = engine.maxspeed + 0.1f;
  EXPECT_FLOAT_EQ(MotorTorque(engine, state, 1.f, 1.f, 0.f, 2000.f), 0.f);
  // The speed is put back first, so that only the stopped engine can explain the zero that
  // follows.
  state.speed = 0.f;
  state.engineRunning = false;
  EXPECT_FLOAT_EQ(MotorTorque(engine, state, 1.f, 1.f, 0.f, 2000.f), 0.f);
  state.engineRunning = true;
  state.currentGear = 7;  // a gear with no curve is a content fault, not a crash
  EXPECT_THROW(MotorTorque(engine, state, 1.f, 1.f, 0.f, 2000.f), ContentFault);
}

TEST_F(Drivetrain, AClosedThrottleInGearDragsAndReverseStopsDrivingPastItsLimit) {
  engine.engineDragTorque = 300.f;
  // The limit is lowered to 10 so that the cases at 9 and 10.5 km/h lie on either side of it.
  engine.maxReverseSpeed = 10.f;
  state.clutchInput = 1.f;  // an idling automatic opens its clutch: the drag still holds
  struct Case {
    const char* what;
    int direction;
    float speed, wheelSpeed, gas;
    bool neutral;
    float expected;
  };
  // The drag works against the direction of rolling, so its sign follows the wheel speed. It fades
  // out towards standstill: whole at 40 km/h, 6/7 of 300 or about 257 at 9, and none at 2. Neutral
  // removes it, but passing the top speed does not.
  const Case cases[] = {
      {"rolling forward", 1, 40.f, 40.f, 0.f, false, -300.f},
      {"rolling backward", -1, 9.f, -9.f, 0.f, false, 300.f * 6.f / 7.f},
      {"at walking pace", 1, 2.f, 2.f, 0.f, false, 0.f},
      {"in neutral", 1, 40.f, 40.f, 0.f, true, 0.f},
      {"above top speed", 1, engine.maxspeed + 1.f, 90.f, 0.f, false, -300.f},
      {"reversing past the limit", -1, 10.5f, -10.5f, 1.f, false, 0.f},
  };
  for (const Case& c : cases) {
    state.direction = c.direction;
    // The vehicle speed is a size without sign; the way the wheels turn is told by wheelSpeed
    // alone.
    state.speed = c.speed;
    state.NGear = c.neutral;
    EXPECT_FLOAT_EQ(MotorTorque(engine, state, c.gas, 1.f, c.wheelSpeed, 2000.f), c.expected) << c.what;
  }
  state.direction = -1;
  state.speed = 9.f;
  // The clutch is closed again, because an open one would pass no drive and hide whether the limit
  // allows it.
  state.clutchInput = 0.f;
  EXPECT_LT(MotorTorque(engine, state, 1.f, 1.f, -9.f, 2000.f), 0.f) << "drives backwards below the limit";
}

}  // namespace
}  // namespace kb

