/*
 * Binds the vehicle settings asset to its JSON fields and range limits, and settles which input
 * choices are in force. The three InUse functions combine the asset with the current session's
 * settings at every call, so a session change takes effect at the next call and the asset stays
 * unwritten.
 */
#include "vehicle/Tolv_Settings.h"

#include "platform/core/Json.h"
#include "vehicle/KeyCodeJson.h"
#include "vehicle/SharedAsset.h"
#include "session/Session.h"

namespace kb {

void CheckRanges(const Tolv_Settings& s) {
  constexpr std::string_view t = "Tolv_Settings";
  // Allows from 1000 physics steps a second (0.001 s) down to 10 (0.1 s), which also rules out a
  // zero or negative step.
  json_detail::RequireRange(t, "fixedTimeStep", s.fixedTimeStep, 0.001f, 0.1f);
  json_detail::RequireRange(t, "maxAngularVelocity", s.maxAngularVelocity, 0.f, 1000.f);
}

// Fields are listed by member name, so a setting added to the struct must be added here too to be
// read from the asset.
KB_JSON_FIELDS(Tolv_Settings, overrideFixedTimeStep, fixedTimeStep, maxAngularVelocity, behaviorType,
               controllerType, verticalInput, horizontalInput, handbrakeKB, startEngineKB, lowBeamHeadlightsKB,
               highBeamHeadlightsKB, rightIndicatorKB, leftIndicatorKB, hazardIndicatorKB, shiftGearUp,
               shiftGearDown, NGear, boostKB, hornKB, telemetryKB, slowMotionKB, changeCameraKB, enterExitVehicleKB, useAutomaticGear,
               runEngineAtAwake, keepEnginesAlive, autoReverse, autoReset, contactParticles, units, uiType,
               useTelemetry, useAccelerometerForSteering, useSteeringWheelForSteering, UIButtonSensitivity,
               UIButtonGravity, gyroSensitivity, useLightsAsVertexLights, useLightProjectorForLightingEffect,
               chassisJoint, skidmarksManager, projector, projectorIgnoreLayer, dontUseAnyParticleEffects,
               dontUseChassisJoint, dontUseSkidmarks, gearShiftingClips, crashClips, reversingClip, windClip,
               brakeClip, indicatorClip, NOSClip, turboClip, blowoutClip, exhaustFlameClips, useSharedAudioSources,
               maxGearShiftingSoundVolume, maxCrashSoundVolume, maxWindSoundVolume)

ControllerType ControllerTypeInUse(const Tolv_Settings& settings) {
  // The session can only force Mobile, even over Custom; with touch controls off the asset
  // decides.
  return Session::Current().settings.touchControls ? ControllerType::Mobile : settings.controllerType;
}

bool AccelerometerSteeringInUse(const Tolv_Settings& settings) {
  // The session's value is optional: an explicit false there still beats a true in the asset, and
  // only an unset one falls through.
  return Session::Current().settings.useAccelerometerForSteering.value_or(settings.useAccelerometerForSteering);
}

bool SteeringWheelInUse(const Tolv_Settings& settings) {
  return Session::Current().settings.useSteeringWheelForSteering.value_or(settings.useSteeringWheelForSteering);
}

Ref<const Tolv_Settings> Tolv_Settings::Instance() { return LoadSharedAsset<Tolv_Settings>(kPath); }

// Same path as Instance, so values written here are seen by its readers.
Tolv_Settings& Tolv_Settings::Authoring() { return LoadSharedAsset<Tolv_Settings>(kPath).get(); }

}  // namespace kb
