#pragma once
// Tolv_CarControllerV3: the vehicle controller on the root of every drivable vehicle, next
// to its Rigidbody. It holds the driver's inputs, runs the engine, gearbox, clutch and
// torque curves (Drivetrain.h, GearTables.h), the steering schedule and the driver aids
// (Steering.h, DriverAids.h), and tells each wheel (Tolv_WheelCollider) how much drive,
// brake and steering it gets.
//
// Per frame: inputs (keyboard, or parked when control is off), upside-down reset, cabin
// steering wheel, indicator clock, steering smoothing, launch level, engine sound.
// Per physics step: gear tables, engine, gearbox and clutch (while controllable), anti-roll,
// counter-steer, rev limiter, turbo and nitrous, steering and traction helpers, stability check, drift torque,
// centre of mass, then each wheel's command (drive, brake, steering, grip) from its report.
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "vehicle/Drivetrain.h"
#include "vehicle/DriverInputs.h"
#include "vehicle/Telemetry.h"
#include "vehicle/Tolv_Settings.h"
#include "vehicle/VehicleAudio.h"
#include "vehicle/VehicleState.h"
#include "vehicle/VehicleTuning.h"

namespace kb {

class Rigidbody;
class Tolv_WheelCollider;

class Tolv_CarControllerV3 final : public Component {
 public:
  // Between whoever fills `inputs` and the wheels it commands (WheelCommand.h).
  static constexpr int kUpdateOrder = 0;

  // Raised when a player vehicle (or, with AIController, an AI one) is enabled and again
  // before its first frame.
  static Event<Tolv_CarControllerV3*> OnTolvPlayerSpawned;
  static Event<Tolv_CarControllerV3*> OnTolvAISpawned;
  // Raised when a player vehicle is switched off; a camera rig riding on it lets go.
  static Event<Tolv_CarControllerV3*> OnTolvPlayerDisabled;

  // ---- control
  bool AIController = false;  // driven by an AI driver: player inputs are neither read nor cleared
  bool canControl = true;     // player inputs accepted; off parks the vehicle
  bool permanentGas = false;  // throttle held at 1

  // ---- wheels, models and markers (set by the vehicle's content)
  Ref<GameObject> FrontLeftWheelTransform, FrontRightWheelTransform, RearLeftWheelTransform, RearRightWheelTransform;
  Ref<Tolv_WheelCollider> FrontLeftWheelCollider, FrontRightWheelCollider, RearLeftWheelCollider,
      RearRightWheelCollider;
  std::vector<Ref<Tolv_WheelCollider>> allWheelColliders;  // every wheel under the vehicle, found when created
  std::vector<Ref<GameObject>> ExtraRearWheelsTransform;
  std::vector<Ref<Tolv_WheelCollider>> ExtraRearWheelsCollider;  // same order as their models
  Ref<GameObject> SteeringWheel;                 // cabin steering-wheel model
  Quat orgSteeringWheelRot{1.f, 0.f, 0.f, 0.f};  // its rest rotation; identity = take it from the model
  Ref<GameObject> COM;                           // centre-of-mass marker
  Ref<GameObject> chassis;                       // the body that leans
  float chassisVerticalLean = 4.f;               // lean per rad/s of pitch rate
  float chassisHorizontalLean = 4.f;             // lean per rad/s of yaw rate
  Ref<GameObject> velocityDirection, steeringDirection;  // steering-helper markers, made on demand

  // ---- tunables and state
  DriverInputs inputs;
  EngineTuning engine;
  SteeringTuning steering;
  AidTuning aids;
  EngineSoundTuning sound;
  NitrousTuning nitrous;
  VehicleState state;
  VehicleAudio audio;  // the running sound sources, made when the vehicle is created

  // ---- operations
  void StartEngine();
  void KillEngine();
  void KillOrStartEngine();
  // Starts a gear change: -1 selects reverse, 0 and up a forward gear.
  void ChangeGear(int target);
  void PreviewSmokeParticle(bool on);
  void TorqueCurve();
  // The engine layers' update, once a frame (the layers follow the engine, not the wheels).
  void ApplyEngineSound();
  // Authoring: builds the wheel colliders from the wheel models (sizes and positions).
  void CreateWheelColliders();

  // ---- settings accessors and derived values
  const Tolv_Settings& settings() const;
  bool automaticGear() const { return settings().useAutomaticGear; }
  bool runEngineAtAwake() const { return settings().runEngineAtAwake; }
  bool autoReverse() const { return settings().autoReverse; }
  Pedals pedals() const;
  float appliedGas() const { return pedals().appliedGas; }
  float appliedBrake() const { return pedals().appliedBrake; }
  float appliedBoost() const;
  Rigidbody& rigid() const;

  // ---- lifecycle
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;
  // The diagnostic overlay (Telemetry.h) while telemetry is on and the player has control.
  void OnGUI() override;

 private:
  void Inputs();
  void ParkInputs();
  void UpsideDownReset();
  void SteeringWheelModel();
  void EngineStep();
  void GearboxStep();
  void ClutchStep();
  void AntiRoll();
  void CounterSteer();
  void SteeringHelper();
  void TractionHelper();
  void StabilityCheck();
  void DriftTorque();
  // Each wheel's drive, brake, steering and grip for this step, from its report.
  void CommandWheels();
  void Announce();
  Sequence ChangeGearSequence(int target);
  Sequence StartEngineDelayed();

  // The vehicle's own parts (its children), taken before the first frame so the per-step and
  // per-frame work reads plain pointers.
  void TakeParts();
  Tolv_WheelCollider& FL() const { return *corners_[0]; }
  Tolv_WheelCollider& FR() const { return *corners_[1]; }
  Tolv_WheelCollider& RL() const { return *corners_[2]; }
  Tolv_WheelCollider& RR() const { return *corners_[3]; }

  mutable Ref<const Tolv_Settings> settings_;
  Rigidbody* body_ = nullptr;  // on this object: lives as long as the controller
  std::array<Tolv_WheelCollider*, 4> corners_{};
  std::vector<Tolv_WheelCollider*> wheels_;  // allWheelColliders
  GameObject* com_ = nullptr;
  GameObject* steeringWheel_ = nullptr;
  std::array<float, 2> frontGrip_{1.f, 1.f};  // traction helper's sideways factor, front left and right
  SequenceHandle engineStart_;
  TelemetryReadout telemetry_;  // refilled each overlay frame while shown
};

}  // namespace kb
