#pragma once
// Tolv_WheelCollider: drives the engine's WheelCollider on the same object for its vehicle.
// When created it shapes the tyre to the handling preset. Each physics step it takes its
// controller's command (drive, brake, steering, grip: WheelCommand.h), publishes its report
// (speed, slip, contact), lays skid marks and picks the grip of the surface under it; each
// frame where frames are drawn it places and spins the wheel's visual model.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/TyreModel.h"
#include "vehicle/DriverAids.h"
#include "platform/physics/PhysicsTypes.h"
#include "vehicle/Drivetrain.h"
#include "vehicle/WheelCommand.h"

namespace kb {

class AudioClip;
class AudioSource;
class ParticleSystem;
class Rigidbody;
class WheelCollider;
class Tolv_CarControllerV3;
class Tolv_Skidmarks;
struct Tolv_Settings;
struct Tolv_GroundMaterials;
struct PhysicMaterial;

class Tolv_WheelCollider : public Component {
 public:
  static constexpr int kUpdateOrder = kWheelUpdateOrder;

  // The wheel's places on a vehicle, as its controller lists them.
  enum class Role { FrontLeft, FrontRight, RearLeft, RearRight, ExtraRear, Other };

  // The engine wheel collider on this object, looked up on first use.
  WheelCollider& wheelCollider() const;
  void SetWheelCollider(WheelCollider* collider);

  Ref<Tolv_CarControllerV3> carController;        // the nearest controller above
  std::vector<Ref<Tolv_WheelCollider>> otherWheels;  // the vehicle's other wheels
  Ref<GameObject> wheelModel;                     // the visual wheel
  float wheelRotation = 0.f;   // deg, accumulated spin of the model
  float camber = 0.f;          // deg
  float wheelSpeed = 0.f;      // about km/h: rpm x radius / 2.9 x the vehicle's vertical scale
  Ref<Tolv_Skidmarks> skidmarks;
  float startSlipValue = 0.25f;  // slip at which skid effects begin
  int lastSkidmark = -1;         // the last mark section of this wheel's trail, -1 = none
  float wheelSlipForward = 0.f;  // |forward slip| of the last ground hit
  float wheelSlipSideways = 0.f; // |sideways slip| of the last ground hit
  float totalSlip = 0.f;         // sideways + forward / 2
  float orgForwardStiffness = 1.f;   // tyre stiffness as created: the fallback surface's
  float orgSidewaysStiffness = 1.f;
  WheelFrictionCurve forwardFrictionCurve;   // working copies written to the collider
  WheelFrictionCurve sidewaysFrictionCurve;
  std::string skidClip;                      // skid sound of the current surface
  Ref<AudioSource> skidSound;                // own, or the one the vehicle's wheels share
  std::vector<Ref<ParticleSystem>> wheelParticles;  // per ground-table entry, made on first use
  float sidewaysStiffnessFactor = 1.f;       // the traction helper's, from the last command
  float driftForwardAsymptoteMax = 0.75f;    // caps of the drift preset's tyre rule
  float driftForwardExtremumMax = 1.f;
  float driftSidewaysAsymptoteMax = 0.75f;
  float driftSidewaysExtremumMax = 1.f;

  // Which of the vehicle's wheels this is, as the controller lists them before the first frame.
  bool isFront() const { return role_ == Role::FrontLeft || role_ == Role::FrontRight; }
  bool isExtraRear() const { return role_ == Role::ExtraRear; }
  std::optional<Corner> corner() const;        // one of the four main wheels
  std::optional<WheelPlace> place() const;     // for the drive rule; none for wheels of no axle

  // The wheel collider's contact from its last physics step; all zero while in the air.
  const WheelHit& groundHit() const;
  bool grounded() const;

  void WheelAlign();
  void WheelCamber();

  // From the controller before the first frame: where this wheel sits and its fellow wheels.
  void Mount(Role role, std::vector<Ref<Tolv_WheelCollider>> others);
  // From the controller each physics step, before this wheel's own step.
  void Command(const WheelCommand& command);
  // Speed and contact as of the last physics step.
  WheelReport report() const;

  // The ground-table entry the wheel drove on in its last step; -1 for the fallback rule.
  int currentSurface() const { return surface_; }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  void MeasureSlip();
  void LaySkidmark();
  void SurfaceFriction();
  void MakeSkidSound();
  void SkidSound();
  void ApplySurface(int entry, float forwardStiffness, float sidewaysStiffness);
  ParticleSystem* Particles(std::size_t entry);
  bool ControllerActive() const;

  void RefreshHit() const;
  void RememberMountRotation();

  // The collider, controller and body live as long as this wheel (same object, or the
  // vehicle it hangs under), so the per-step work keeps plain pointers to them.
  mutable WheelCollider* collider_ = nullptr;
  Tolv_CarControllerV3* car_ = nullptr;
  Rigidbody* body_ = nullptr;
  GameObject* model_ = nullptr;  // wheelModel as the vehicle gave it, before the first frame
  Role role_ = Role::Other;
  bool atRest_ = false;  // as of the last command
  std::optional<Quat> cambered_;  // the collider's local rotation as WheelCamber last left it
  float camberedAngle_ = 0.f;     // deg, the camber it was left with
  Quat mountRotation_{1.f, 0.f, 0.f, 0.f};  // the collider's rotation within the vehicle
  std::vector<ParticleSystem*> particles_;  // wheelParticles, children of this wheel
  std::vector<bool> particlesTried_;        // entry's effect was made, or found missing
  mutable WheelHit hit_;
  mutable bool grounded_ = false;
  mutable long hitStamp_ = -1;  // physics phase the cached hit belongs to
  std::vector<const PhysicMaterial*> entryMaterials_;  // ground-table entry i's material
  const PhysicMaterial* terrainMaterial_ = nullptr;
  Ref<const Tolv_Settings> settings_;
  Ref<Tolv_GroundMaterials> ground_;
  int surface_ = -1;
  std::string skidClipLoaded_;  // skidClip as last loaded into skidClipData_
  std::shared_ptr<AudioClip> skidClipData_;
};

}  // namespace kb
