/*
 * Ties the engine, steering and driver-aid settings to their JSON form and bounds the numeric
 * engine and steering values. Each CheckRanges overload hands the group name, field name, value
 * and limits to RequireRange, one field at a time. The KB_JSON_FIELDS lists at the end name the
 * members that take part in the JSON exchange.
 */
#include "vehicle/VehicleTuning.h"

#include "platform/core/Json.h"

namespace kb {

using json_detail::RequireRange;

// Values past these make no physical sense for a road vehicle and break the simulation
// (a count of gears sizes tables; a zero rpm range divides).
void CheckRanges(const EngineTuning& e) {
  constexpr std::string_view t = "EngineTuning";
  RequireRange(t, "biasedWheelTorque", e.biasedWheelTorque, 0.f, 100.f);
  RequireRange(t, "engineTorque", e.engineTorque, 0.f, 1e6f);
  RequireRange(t, "brakeTorque", e.brakeTorque, 0.f, 1e6f);
  RequireRange(t, "maxEngineRPM", e.maxEngineRPM, 100.f, 50000.f);
  // The upper limit is the vehicle's own maxEngineRPM, bounded just above: with the default 7000,
  // a minimum of 8000 is out of range.
  RequireRange(t, "minEngineRPM", e.minEngineRPM, 0.f, e.maxEngineRPM);
  // The wanted rpm moves at most 100 times this per step, so zero would freeze it; 0.001 still
  // allows 0.1 rpm.
  RequireRange(t, "engineInertia", e.engineInertia, 0.001f, 100.f);
  RequireRange(t, "maxspeed", e.maxspeed, 1.f, 1000.f);
  // Zero has to pass here because it means no reverse limit, whereas maxspeed starts at 1.
  RequireRange(t, "maxReverseSpeed", e.maxReverseSpeed, 0.f, 1000.f);
  RequireRange(t, "engineDragTorque", e.engineDragTorque, 0.f, 1e6f);
  RequireRange(t, "totalGears", e.totalGears, 1, 20);
  RequireRange(t, "gearShiftingDelay", e.gearShiftingDelay, 0.f, 10.f);
  RequireRange(t, "gearShiftingThreshold", e.gearShiftingThreshold, 0.f, 1.f);
  RequireRange(t, "clutchInertia", e.clutchInertia, 0.f, 1.f);
}

void CheckRanges(const SteeringTuning& s) {
  constexpr std::string_view t = "SteeringTuning";
  RequireRange(t, "steerAngle", s.steerAngle, 0.f, 90.f);
  RequireRange(t, "highspeedsteerAngle", s.highspeedsteerAngle, 0.f, 90.f);
  RequireRange(t, "highspeedsteerAngleAtspeed", s.highspeedsteerAngleAtspeed, 0.f, 1000.f);
}

// Member names double as the JSON keys, odd spellings included, so renaming one changes the data
// format, and a new tunable has to be listed to be read.
KB_JSON_FIELDS(EngineTuning, _wheelTypeChoise, biasedWheelTorque, applyEngineTorqueToExtraRearWheelColliders,
               engineTorque, brakeTorque, maxEngineRPM, minEngineRPM, engineInertia, useRevLimiter, useExhaustFlame,
               useClutchMarginAtFirstGear, maxspeed, maxReverseSpeed, engineDragTorque, totalGears, gearShiftingDelay, gearShiftingThreshold,
               clutchInertia, semiAutomaticGear, autoGenerateGearCurves, autoGenerateTargetSpeedsForChangingGear,
               useNOS, useTurbo)
KB_JSON_FIELDS(SteeringTuning, steerAngle, highspeedsteerAngle, highspeedsteerAngleAtspeed,
               steerAngleSensitivityAdjuster, steeringWheelRotateAround, steeringWheelAngleMultiplier)
KB_JSON_FIELDS(AidTuning, ABS, TCS, ESP, steeringHelper, tractionHelper, applyCounterSteering, ABSThreshold,
               TCSStrength, ESPThreshold, ESPStrength, steerHelperLinearVelStrength, steerHelperAngularVelStrength,
               tractionHelperStrength, antiRollFrontHorizontal, antiRollRearHorizontal, antiRollVertical)

}  // namespace kb
