/*
 * Carries the driver's pedals through engine, clutch and gearbox to a torque for each wheel.
 * ApplyPedals settles what gas and brake mean, EngineStep derives speed and revolutions,
 * GearboxStep proposes a change without making it, and MotorTorque combines the results with the
 * gear's curve. The steps share VehicleState: clutchInput, idleInput and cutGas are written late
 * in a physics step and read early in the next, so reordering the calls shifts which values they
 * see.
 */
#include "vehicle/Drivetrain.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/core/ContentFault.h"
#include "platform/core/Math.h"
#include "vehicle/Steering.h"

namespace kb {

using Mathf::Clamp01;
using Mathf::Lerp;

namespace {
// Shared by the pedal swap and the reverse selection, so the brake pedal drives backwards under
// the same gearbox settings that let it select reverse.
bool AutomaticReverse(const EngineTuning& engine, bool automaticGear) {
  return automaticGear && !engine.semiAutomaticGear;
}
}  // namespace

Pedals ApplyPedals(const EngineTuning& engine, const VehicleState& state, const DriverInputs& inputs,
                   bool automaticGear) {
  const bool swapped = AutomaticReverse(engine, automaticGear) && state.direction == -1;
  Pedals p;
  // A throttle of zero here also ends the boost, because AppliedBoost tests the applied gas and
  // not the pedal.
  if (state.engineRunLevel <= 0.25f || state.changingGear || state.cutGas) {
    p.appliedGas = 0.f;
  } else {
    p.appliedGas = Clamp01(swapped ? inputs.brakeInput : inputs.gasInput);
  }
  if (AutomaticReverse(engine, automaticGear)) {
    p.appliedBrake = state.cutGas ? 0.f : Clamp01(swapped ? inputs.gasInput : inputs.brakeInput);
  } else {
    p.appliedBrake = Clamp01(inputs.brakeInput);
  }
  return p;
}

float AppliedBoost(const EngineTuning& engine, const VehicleState& state, const DriverInputs& inputs,
                   float appliedGas) {
  return engine.useNOS && state.NoS > 5.f && appliedGas >= 0.5f ? inputs.boostInput : 1.f;
}

void EngineStep(const EngineTuning& engine, const SteeringTuning& steering, VehicleState& state,
                const EngineStepInput& in) {
  // Converts m/s to km/h first, because the steering schedule on the next line and the later gear
  // decisions read state.speed.
  state.speed = in.bodySpeed * 3.6f;
  state.steerAngle = ScheduledSteerAngle(steering, state.orgSteerAngle, state.speed);
  state.atRest = in.bodySpeed < 0.01f && std::abs(in.steerInput) < 0.01f && std::abs(in.pedals.appliedGas) < 0.01f &&
                 in.angularSpeed < 0.01f;

  const float gearTopSpeed = state.maxSpeedForGear[static_cast<std::size_t>(state.currentGear)];
  // The mean speed of the two measuring wheels over the gear's top speed gives the share of full
  // revolutions, and direction turns reverse rolling positive. As the clutch is pressed, the
  // wheels lose their say and the throttle takes over. With 25 km/h in a 50 km/h gear and the
  // clutch released, r is 0.5.
  float r = Lerp(0.f, 1.f,
                 (1.f - state.clutchInput) *
                     ((in.wheelSpeedA + in.wheelSpeedB) * static_cast<float>(state.direction) * 0.5f / gearTopSpeed));
  r = Clamp01(r + state.idleInput + in.pedals.appliedGas * state.clutchInput);

  // The headroom of 10 % lets the revolutions pass the 105 % mark at which RevLimiter cuts. At
  // 7000 rpm the ceiling is 7700, so an r of 0.5 asks for 3850.
  const float ceiling = engine.maxEngineRPM * 1.1f;
  state.wantedEngineRPM =
      std::clamp(Mathf::MoveTowards(state.wantedEngineRPM, ceiling * r, engine.engineInertia * 100.f), 0.f, ceiling) *
      state.engineRunLevel;
  // The needle follows faster at high revolutions: with dt 0.02 it closes 10 % of the gap near
  // zero and the whole gap at maxEngineRPM.
  state.engineRPM = Lerp(state.engineRPM, state.wantedEngineRPM,
                         Lerp(in.dt * 5.f, in.dt * 50.f, state.wantedEngineRPM / engine.maxEngineRPM));

  // Between the two conditions the permission keeps its last value. Without autoReverse, a driver
  // who brakes to a halt has to let go of the brake below 5 km/h before pressing it again can
  // select reverse.
  if (in.autoReverse || (in.pedals.appliedBrake < 0.1f && state.speed < 5.f)) {
    state.canGoReverse = true;
  } else if (in.pedals.appliedBrake > 0.f && in.forwardSpeed > 1.f) {
    state.canGoReverse = false;
  }
}

std::optional<int> GearboxStep(const EngineTuning& engine, const VehicleState& state, const GearboxInput& in) {
  const bool automaticReverse = AutomaticReverse(engine, in.automaticGear);
  if (!in.AIController && automaticReverse && !state.changingGear) {
    // Reverse is settled before the speed-based shifts. The wide gap between 0.9 and 0.1 on the
    // pedal keeps a half-pressed brake from flipping the direction.
    if (in.brakeInput > 0.9f && in.forwardSpeed < 1.f && state.canGoReverse && state.direction != -1) return -1;
    if (in.brakeInput < 0.1f && in.forwardSpeed > -1.f && state.direction == -1) return 0;
  }
  if (!in.automaticGear || state.changingGear) return std::nullopt;
  const int gear = state.currentGear;
  // The gear bound also protects the index, as targetSpeedForGear has one entry fewer than there
  // are gears. A positive wheel rpm is required so that rolling backwards does not shift up.
  if (gear < engine.totalGears - 1 && state.speed >= state.targetSpeedForGear[static_cast<std::size_t>(gear)] &&
      in.frontLeftRpm > 0.f && (!engine.semiAutomaticGear || state.direction != -1))
    return gear + 1;
  // The factor 0.8 separates the shift points: with a target of 40 km/h the box goes up at 40 and
  // comes back below 32, so it does not hunt between two gears.
  if (gear > 0 && state.speed < 0.8f * state.targetSpeedForGear[static_cast<std::size_t>(gear - 1)] &&
      state.direction != -1)
    return gear - 1;
  return std::nullopt;
}

void ClutchStep(const EngineTuning& engine, VehicleState& state, float appliedGas, float handbrakeInput,
                float rearWheelSpeed, float dt) {
  // Idle throttle is full at standstill and fades to 0 at minEngineRPM; EngineStep adds it to the
  // wanted revolutions, which keeps a running engine turning.
  state.idleInput = state.engineRunning ? Lerp(1.f, 0.f, state.engineRPM / engine.minEngineRPM) : 0.f;

  float target = 0.f;
  if (state.currentGear == 0) {
    // Holds the clutch pressed until LaunchStep has built up 0.25, which takes a quarter of a
    // second at full throttle and half a second at half throttle.
    if (engine.useClutchMarginAtFirstGear && state.launched < 0.25f) {
      target = 1.f;
    } else {
      // A vehicle with one gear has no shift targets, so its top speed stands in.
      const float firstUpShift = state.targetSpeedForGear.empty() ? state.maxSpeedForGear[0]
                                                                  : state.targetSpeedForGear[0];
      target = Lerp(1.f, Lerp(engine.clutchInertia, 0.f, rearWheelSpeed / firstUpShift), std::abs(appliedGas));
    }
  } else {
    target = state.changingGear ? 1.f : 0.f;
  }
  state.clutchInput = Lerp(state.clutchInput, target, dt * 5.f);
  // Set after the smoothing so that the clutch opens at once; once the cause is gone it closes
  // gradually from 1.
  if (state.cutGas || handbrakeInput >= 0.1f || state.NGear) state.clutchInput = 1.f;
  state.clutchInput = Clamp01(state.clutchInput);
}

void RevLimiter(const EngineTuning& engine, VehicleState& state) {
  if (engine.useRevLimiter && state.engineRPM >= 1.05f * engine.maxEngineRPM) {
    state.cutGas = true;
  } else if (state.engineRPM < engine.maxEngineRPM) {
    // Between 100 % and 105 % cutGas keeps its value, so the throttle does not flicker at the
    // limit. This branch does not ask for useRevLimiter, so switching the limiter off still ends a
    // cut.
    state.cutGas = false;
  }
}

void LaunchStep(VehicleState& state, float appliedGas, float dt) {
  state.launched += appliedGas >= 0.1f ? appliedGas * dt : -dt;
  state.launched = Clamp01(state.launched);
}

std::optional<float> BaseDriveTorque(const EngineTuning& engine, WheelPlace place) {
  if (place == WheelPlace::ExtraRear) {
    if (engine.applyEngineTorqueToExtraRearWheelColliders) return engine.engineTorque;
    return std::nullopt;
  }
  const bool front = place == WheelPlace::Front;
  switch (engine._wheelTypeChoise) {
    case WheelType::FWD:
      if (front) return engine.engineTorque;
      return std::nullopt;
    case WheelType::RWD:
      if (!front) return engine.engineTorque;
      return std::nullopt;
    case WheelType::AWD:
      return engine.engineTorque * 0.5f;
    case WheelType::BIASED:
      // biasedWheelTorque is the rear share in percent: 60 gives a rear wheel 60 % of engineTorque
      // and a front wheel 40 %.
      return engine.engineTorque * (front ? 100.f - engine.biasedWheelTorque : engine.biasedWheelTorque) / 100.f;
  }
  return std::nullopt;
}

namespace {

// Engine braking: a closed throttle in gear holds the wheel back, fading out toward walking
// pace where the torque converter slips, so it never pushes a bus that has stopped.
float EngineDrag(const EngineTuning& engine, const VehicleState& state, float appliedGas, float wheelSpeed) {
  if (engine.engineDragTorque <= 0.f || appliedGas > 0.05f || state.NGear || state.changingGear) return 0.f;
  const float fade = Clamp01((std::abs(wheelSpeed) - 3.f) / 7.f);  // none below 3 km/h, all from 10
  // The sign is opposite to the wheel's motion, so drag slows it in both directions. At 6.5 km/h
  // the fade is 0.5.
  return -std::copysign(engine.engineDragTorque * fade, wheelSpeed);
}

}  // namespace

float MotorTorque(const EngineTuning& engine, const VehicleState& state, float appliedGas, float appliedBoost,
                  float wheelSpeed, float torque) {
  if (!state.engineRunning) return 0.f;
  const float drag = EngineDrag(engine, state, appliedGas, wheelSpeed);
  const bool reversePastLimit =
      state.direction == -1 && engine.maxReverseSpeed > 0.f && state.speed > engine.maxReverseSpeed;
  // Drag is 0 while the throttle is held, so beyond the limit the vehicle coasts with the pedal
  // down and is braked by the engine once it is released.
  if (state.speed > engine.maxspeed || reversePastLimit) return drag;
  const auto gear = static_cast<std::size_t>(state.currentGear);
  // A negative gear becomes a huge unsigned number in the cast, so this test stops it as well,
  // before the curve is indexed.
  if (gear >= state.engineTorqueCurve.size() || state.engineTorqueCurve[gear].length() == 0)
    throw ContentFault(fmt::format("the vehicle has no torque curve for gear {} (it has {} curves)", gear,
                                   state.engineTorqueCurve.size()));
  const float direction = static_cast<float>(state.direction);
  // Direction appears twice: first to read the curve at a positive speed in reverse, then to sign
  // the result. With 1000 N*m, half throttle, a released clutch, no boost and a curve value of 2,
  // reverse gives -1000.
  return drag + torque * (1.f - state.clutchInput) * appliedBoost * appliedGas *
                    state.engineTorqueCurve[gear].Evaluate(wheelSpeed * direction) * direction;
}

}  // namespace kb
