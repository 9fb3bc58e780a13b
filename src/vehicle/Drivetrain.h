#pragma once
// The engine, gearbox and clutch as steps on plain state, in the order the vehicle's
// physics step runs them: engine step, gearbox decision, clutch step, rev limiter. The
// controller gathers what they read from the body and the wheels and runs the gear
// changes they ask for as timed sequences.
#include <optional>

#include "vehicle/DriverInputs.h"
#include "vehicle/VehicleState.h"
#include "vehicle/VehicleTuning.h"

namespace kb {

// How the driver's pedals act on the vehicle.
struct Pedals {
  float appliedGas = 0.f;    // 0..1 throttle reaching the engine
  float appliedBrake = 0.f;  // 0..1 brake reaching the wheels
};

// The pedals after the gearbox: no throttle while the engine starts, a gear changes or the
// rev limiter cuts; in automatic reverse the brake pedal drives and the throttle brakes.
Pedals ApplyPedals(const EngineTuning& engine, const VehicleState& state, const DriverInputs& inputs,
                   bool automaticGear);
// Nitrous multiplier of the drive torque: boostInput while a boost is possible, else 1.
float AppliedBoost(const EngineTuning& engine, const VehicleState& state, const DriverInputs& inputs,
                   float appliedGas);

// What the engine step reads from the body and the wheels.
struct EngineStepInput {
  float dt = 0.02f;            // s, physics step
  float bodySpeed = 0.f;       // m/s, length of the body's velocity
  float forwardSpeed = 0.f;    // m/s along the vehicle's forward axis
  float angularSpeed = 0.f;    // rad/s, length of the body's angular velocity
  float steerInput = 0.f;      // -1..1
  float wheelSpeedA = 0.f;     // km/h of the two wheels that measure road speed
  float wheelSpeedB = 0.f;     //   (front with FWD, rear otherwise)
  Pedals pedals;
  bool autoReverse = true;     // settings: braking may always engage reverse
};

// Speed, steering schedule, rest flag, engine revolutions and reverse permission.
void EngineStep(const EngineTuning& engine, const SteeringTuning& steering, VehicleState& state,
                const EngineStepInput& in);

struct GearboxInput {
  float brakeInput = 0.f;      // 0..1, the pedal itself
  float forwardSpeed = 0.f;    // m/s along the vehicle's forward axis
  float frontLeftRpm = 0.f;    // rpm of the front-left wheel
  bool automaticGear = true;
  bool AIController = false;   // AI vehicles never select reverse on their own
};

// The gear change the gearbox wants to start this step (-1 = reverse), if any.
std::optional<int> GearboxStep(const EngineTuning& engine, const VehicleState& state, const GearboxInput& in);

// Idle throttle and clutch. `rearWheelSpeed` is the mean km/h of the two rear wheels.
void ClutchStep(const EngineTuning& engine, VehicleState& state, float appliedGas, float handbrakeInput,
                float rearWheelSpeed, float dt);

// Throttle cut at 105 % of maxEngineRPM, released below 100 %.
void RevLimiter(const EngineTuning& engine, VehicleState& state);

// Launch level, per frame: rises with the throttle held, falls without it.
void LaunchStep(VehicleState& state, float appliedGas, float dt);

// Which wheel of the vehicle a drive or brake rule is about.
enum class WheelPlace { Front, Rear, ExtraRear };

// Torque the drive layout gives a wheel before traction control, or nothing when the
// layout does not drive it.
std::optional<float> BaseDriveTorque(const EngineTuning& engine, WheelPlace place);

// The motor torque a wheel receives from `torque` (after traction control): none with the
// engine off; no drive above maxspeed (or maxReverseSpeed backwards), else shaped by clutch,
// throttle, boost and the current gear's curve at the wheel's own speed, signed by the
// direction of travel. With the throttle closed in gear the engine drags the wheel instead.
float MotorTorque(const EngineTuning& engine, const VehicleState& state, float appliedGas, float appliedBoost,
                  float wheelSpeed, float torque);

}  // namespace kb
