#include "vehicle/VehicleTuning.h"

#include "platform/core/Json.h"

namespace kb {

KB_JSON_FIELDS(EngineTuning, _wheelTypeChoise, biasedWheelTorque, applyEngineTorqueToExtraRearWheelColliders,
               engineTorque, brakeTorque, maxEngineRPM, minEngineRPM, engineInertia, useRevLimiter, useExhaustFlame,
               useClutchMarginAtFirstGear, maxspeed, totalGears, gearShiftingDelay, gearShiftingThreshold,
               clutchInertia, semiAutomaticGear, autoGenerateGearCurves, autoGenerateTargetSpeedsForChangingGear,
               useNOS, useTurbo)
KB_JSON_FIELDS(SteeringTuning, steerAngle, highspeedsteerAngle, highspeedsteerAngleAtspeed,
               steerAngleSensitivityAdjuster, steeringWheelRotateAround, steeringWheelAngleMultiplier)
KB_JSON_FIELDS(AidTuning, ABS, TCS, ESP, steeringHelper, tractionHelper, applyCounterSteering, ABSThreshold,
               TCSStrength, ESPThreshold, ESPStrength, steerHelperLinearVelStrength, steerHelperAngularVelStrength,
               tractionHelperStrength, antiRollFrontHorizontal, antiRollRearHorizontal, antiRollVertical)

}  // namespace kb
