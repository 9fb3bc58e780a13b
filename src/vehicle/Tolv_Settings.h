#pragma once
// Tolv_Settings: the one settings asset every vehicle component reads (global simulation
// switches, handling preset, gearbox and engine start, keyboard bindings, touch response,
// effect switches, shared clips and the templates vehicles instantiate). Loaded once from
// "TolvAssets/Tolv_Settings" and shared; a few screens switch flags at run time and every
// reader sees the change at its next read.
//
// In the asset, keys are key names ("Space", "LeftShift"); templates are names of registered
// prefabs (VehicleTemplates.h); clips are audio asset paths. An empty string means none.
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/input/KeyCode.h"
#include "vehicle/EnumJson.h"

namespace kb {

enum class BehaviorType : int { Simulator, Racing, SemiArcade, Drift, Fun, Custom };
enum class ControllerType : int { Keyboard, Mobile, Custom };
enum class Units : int { KMH, MPH };
enum class UIType : int { UI, AltUI, None };

KB_ENUM_JSON(BehaviorType, "Simulator", "Racing", "SemiArcade", "Drift", "Fun", "Custom")
KB_ENUM_JSON(ControllerType, "Keyboard", "Mobile", "Custom")
KB_ENUM_JSON(Units, "KMH", "MPH")
KB_ENUM_JSON(UIType, "UI", "AltUI", "None")

struct Tolv_Settings {
  static constexpr const char* kPath = "TolvAssets/Tolv_Settings";

  // The shared instance, loaded on first use. Empty (with the reason in the log) when the
  // asset is missing or malformed: the first component that reads it then fails that call.
  // Read-only: what a run switches on goes in the session's overlay (ControllerTypeInUse).
  static Ref<const Tolv_Settings> Instance();
  // The same instance, writable: for tests and tools that set the asset's values in memory
  // before a scene is built.
  static Tolv_Settings& Authoring();

  // Simulation
  bool overrideFixedTimeStep = true;   // vehicles set the physics step to fixedTimeStep
  float fixedTimeStep = 0.02f;         // s per physics step
  float maxAngularVelocity = 6.f;      // rad/s, cap on a vehicle body's spin
  BehaviorType behaviorType = BehaviorType::Simulator;  // handling preset

  // Input
  ControllerType controllerType = ControllerType::Keyboard;
  std::string verticalInput = "Vertical";      // throttle/brake axis
  std::string horizontalInput = "Horizontal";  // steering axis
  KeyCode handbrakeKB = KeyCode::Space;
  KeyCode startEngineKB = KeyCode::I;
  KeyCode lowBeamHeadlightsKB = KeyCode::L;
  KeyCode highBeamHeadlightsKB = KeyCode::K;
  KeyCode rightIndicatorKB = KeyCode::E;
  KeyCode leftIndicatorKB = KeyCode::Q;
  KeyCode hazardIndicatorKB = KeyCode::Z;
  KeyCode shiftGearUp = KeyCode::LeftShift;
  KeyCode shiftGearDown = KeyCode::LeftControl;
  KeyCode NGear = KeyCode::N;                  // neutral while held
  KeyCode boostKB = KeyCode::F;
  KeyCode hornKB = KeyCode::H;
  KeyCode telemetryKB = KeyCode::F5;           // shows and hides the diagnostic overlay
  KeyCode slowMotionKB = KeyCode::G;
  KeyCode changeCameraKB = KeyCode::C;
  KeyCode enterExitVehicleKB = KeyCode::E;

  // Drivetrain and vehicle behaviour
  bool useAutomaticGear = true;
  bool runEngineAtAwake = true;   // engines start when their vehicle is created
  bool keepEnginesAlive = true;   // a vehicle left on foot keeps its engine running
  bool autoReverse = true;        // braking may always engage reverse
  bool autoReset = true;          // vehicles lying on their side or roof are set upright
  std::string contactParticles;   // template: sparks at collision points

  // Dashboard and diagnostics
  Units units = Units::KMH;
  UIType uiType = UIType::UI;
  bool useTelemetry = false;      // diagnostic overlay and gear-change log lines

  // Touch and tilt
  bool useAccelerometerForSteering = false;
  bool useSteeringWheelForSteering = false;
  float UIButtonSensitivity = 3.f;  // per s, how fast a held touch button rises
  float UIButtonGravity = 5.f;      // per s, how fast a released one falls
  float gyroSensitivity = 2.f;

  // Lights and effects
  bool useLightsAsVertexLights = true;
  bool useLightProjectorForLightingEffect = false;
  std::string chassisJoint;        // template: the joint body of a jointed chassis
  std::string skidmarksManager;    // template: made when a scene has no skid-mark builder
  std::string projector;           // template: lamp light projector
  int projectorIgnoreLayer = 0;    // layer mask the projectors skip
  bool dontUseAnyParticleEffects = false;
  bool dontUseChassisJoint = false;
  bool dontUseSkidmarks = false;

  // Sounds
  std::vector<std::string> gearShiftingClips;
  std::vector<std::string> crashClips;
  std::string reversingClip;
  std::string windClip;
  std::string brakeClip;
  std::string indicatorClip;
  std::string NOSClip;
  std::string turboClip;
  std::vector<std::string> blowoutClip;
  std::vector<std::string> exhaustFlameClips;
  bool useSharedAudioSources = true;  // the wheels of a vehicle share one skid sound
  float maxGearShiftingSoundVolume = 0.25f;
  float maxCrashSoundVolume = 1.f;
  float maxWindSoundVolume = 0.1f;
};

// The controller type this run uses: the settings' own, unless the session's overlay
// switched the touch controls on (the asset itself is never written at run time).
ControllerType ControllerTypeInUse(const Tolv_Settings& settings);
// The touch controls' steering mode in use: the overlay's, else the settings'.
bool AccelerometerSteeringInUse(const Tolv_Settings& settings);
bool SteeringWheelInUse(const Tolv_Settings& settings);
KB_JSON_READER(Tolv_Settings);

}  // namespace kb
