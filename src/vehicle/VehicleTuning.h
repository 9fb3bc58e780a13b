#pragma once
// The tunables of a vehicle: what content sets on it and the handling presets adjust.
// Run-time state lives in VehicleState.h. Each group can be read from a vehicle's JSON
// data with the field names used here.
#include "platform/core/Resources.h"
#include "vehicle/EnumJson.h"

namespace kb {

enum class WheelType : int { FWD, RWD, AWD, BIASED };
enum class SteeringWheelRotateAround : int { XAxis, YAxis, ZAxis };
KB_ENUM_JSON(WheelType, "FWD", "RWD", "AWD", "BIASED")
KB_ENUM_JSON(SteeringWheelRotateAround, "XAxis", "YAxis", "ZAxis")

// Engine, gearbox and clutch.
struct EngineTuning {
  WheelType _wheelTypeChoise = WheelType::RWD;  // which wheels the engine drives
  float biasedWheelTorque = 100.f;    // % of the torque on the rear axle with BIASED
  bool applyEngineTorqueToExtraRearWheelColliders = true;  // extra rear wheels are driven too
  float engineTorque = 2000.f;        // N*m on each driven wheel at torque-curve value 1
  float brakeTorque = 2000.f;         // N*m on each front wheel at full brake (rear: half)
  float maxEngineRPM = 7000.f;        // rpm
  float minEngineRPM = 1000.f;        // rpm; idle throttle fades out up to here
  float engineInertia = 1.f;          // the wanted rpm moves at most 100 x this per step
  bool useRevLimiter = true;          // cut the throttle at 105 % of maxEngineRPM
  bool useExhaustFlame = true;        // back-fire flames on lifting off
  bool useClutchMarginAtFirstGear = true;  // hold the clutch open for the first moment of a launch
  float maxspeed = 220.f;             // km/h; no drive torque above it
  float maxReverseSpeed = 0.f;        // km/h; no drive torque in reverse above it (0: no limit)
  float engineDragTorque = 0.f;       // N*m holding each driven wheel back with the throttle closed in gear
  int totalGears = 6;                 // forward gears
  float gearShiftingDelay = 0.35f;    // s a gear change takes (no throttle meanwhile)
  float gearShiftingThreshold = 0.85f;  // 0..1, up-shift point as a fraction of the gear's top speed
  float clutchInertia = 0.25f;        // 0..1 clutch slip kept at launch
  bool semiAutomaticGear = false;     // automatic up and down, but reverse only by hand
  bool autoGenerateGearCurves = true;           // build the per-gear torque curves from maxspeed
  bool autoGenerateTargetSpeedsForChangingGear = true;  // build the up-shift speeds from maxspeed
  bool useNOS = false;                // nitrous fitted
  bool useTurbo = false;              // turbo fitted

  bool operator==(const EngineTuning&) const = default;
};
KB_JSON_READER(EngineTuning);

// Steering schedule and the cabin steering wheel.
struct SteeringTuning {
  float steerAngle = 40.f;                  // deg, largest wheel angle at standstill
  float highspeedsteerAngle = 15.f;         // deg, largest wheel angle at speed
  float highspeedsteerAngleAtspeed = 100.f; // km/h from which highspeedsteerAngle holds
  bool steerAngleSensitivityAdjuster = false;  // build steering up slower at speed
  SteeringWheelRotateAround steeringWheelRotateAround = SteeringWheelRotateAround::XAxis;
  float steeringWheelAngleMultiplier = 3.f; // deg of steering-wheel turn per deg of wheel angle

  bool operator==(const SteeringTuning&) const = default;
};
KB_JSON_READER(SteeringTuning);

// Driver aids and anti-roll bars.
struct AidTuning {
  bool ABS = true;                 // anti-lock brakes
  bool TCS = true;                 // traction control
  bool ESP = true;                 // stability programme
  bool steeringHelper = true;      // turn the body toward where the front wheels point
  bool tractionHelper = true;      // soften front grip when steering against a slide
  bool applyCounterSteering = true;  // add rear-slide counter-steer to the front wheels
  float ABSThreshold = 0.35f;      // forward slip at which a braked wheel is released
  float TCSStrength = 1.f;         // share of the slip taken off the drive torque
  float ESPThreshold = 0.25f;      // summed side slip of an axle that counts as sliding
  float ESPStrength = 0.25f;       // share of brakeTorque the stability brakes use
  float steerHelperLinearVelStrength = 0.1f;   // 0..1, how far the velocity follows the heading
  float steerHelperAngularVelStrength = 0.1f;  // 0..1, how hard the body is yawed toward the steer
  float tractionHelperStrength = 0.1f;         // 0..1, front grip taken off per rad/s of yaw
  float antiRollFrontHorizontal = 5000.f;  // N per unit of travel difference, front axle
  float antiRollRearHorizontal = 5000.f;   // N per unit of travel difference, rear axle
  float antiRollVertical = 0.f;            // N per unit of front-rear travel difference (pitch)

  bool operator==(const AidTuning&) const = default;
};
KB_JSON_READER(AidTuning);

}  // namespace kb
