#pragma once
// The run-time state of a vehicle: what its physics step and frame work compute, and what
// the dashboard, sounds, lamps and cameras read. Tunables are in VehicleTuning.h.
#include <vector>

#include "platform/core/AnimationCurve.h"

namespace kb {

enum class IndicatorsOn : int { Off, Right, Left, All };

struct VehicleState {
  // Motion
  float speed = 0.f;             // km/h, body speed
  bool atRest = false;           // idle and still: the wheel models are left alone

  // Engine
  bool engineRunning = false;
  float engineRunLevel = 0.f;    // 1 once started, 0 after KillEngine
  float engineRPM = 0.f;         // rpm
  float wantedEngineRPM = 0.f;   // rpm the engine is heading for
  float idleInput = 0.f;         // 0..1 idle throttle, 1 at 0 rpm, 0 from minEngineRPM up
  bool cutGas = false;           // rev limiter holding the throttle off
  float launched = 0.f;          // 0..1, grows while the throttle is held

  // Gearbox and clutch
  int currentGear = 0;           // 0..totalGears-1; reverse is gear 0 with direction -1
  int direction = 1;             // 1 forward, -1 reverse
  bool changingGear = false;     // a gear change is running
  bool NGear = false;            // neutral held: clutch open
  bool canGoReverse = false;     // braking may engage reverse
  float clutchInput = 0.f;       // 0..1, 1 = disengaged
  std::vector<float> maxSpeedForGear;     // km/h top speed of each gear
  std::vector<float> targetSpeedForGear;  // km/h up-shift speed of each gear but the last
  std::vector<AnimationCurve> engineTorqueCurve;  // per gear: torque multiplier over km/h
  float orgMaxSpeed = 0.f;                // km/h maxspeed the curves were built for
  float orgGearShiftingThreshold = 0.f;   // threshold the curves were built for

  // Nitrous, refilled and spent by the effects
  float NoS = 100.f;             // units in the tank
  float turboBoost = 0.f;        // boost pressure, 0..30, raised by the turbo effect

  // Steering
  float steerAngle = 40.f;       // deg, largest wheel angle at the current speed
  float orgSteerAngle = 40.f;    // deg, steerAngle as authored
  float smoothedSteerInput = 0.f;  // -1..1 steering after smoothing
  float counterSteerInput = 0.f; // added steering from a rear slide
  bool rearSkidding = false;     // rear-right wheel sliding sideways in the last step

  // Driver aids
  bool ABSAct = false, TCSAct = false, ESPAct = false;  // the aid acted in its last evaluation
  bool overSteering = false;     // front axle side slip at or over ESPThreshold
  bool underSteering = false;    // rear axle side slip at or over ESPThreshold
  float frontSlip = 0.f;         // summed sideways slip of the front wheels
  float rearSlip = 0.f;          // summed sideways slip of the rear wheels
  float oldRotationY = 0.f;      // deg, heading in the previous steering-helper step
  float velocityAngle = 0.f;     // deg, yaw rate scaled by forward speed
  float driftAngle = 0.f;        // rad, signed angle between heading and ground velocity
  float yawRate = 0.f;           // rad/s about the world up axis

  // Upside-down reset
  float resetTime = 0.f;         // s spent on the side or roof

  // Lamps
  bool lowBeamHeadLightsOn = false;
  bool highBeamHeadLightsOn = false;
  IndicatorsOn indicatorsOn = IndicatorsOn::Off;
  float indicatorTimer = 0.f;    // s into the blink cycle
};

}  // namespace kb
