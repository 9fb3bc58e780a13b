#include "vehicle/Tolv_WheelCollider.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Terrain.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/ParticleSystem.h"
#include "vehicle/HandlingPresets.h"
#include "vehicle/Steering.h"
#include "vehicle/SurfaceChoice.h"
#include "vehicle/SurfaceMaterials.h"
#include "vehicle/Tolv_CarControllerV3.h"
#include "vehicle/Tolv_GroundMaterials.h"
#include "vehicle/Tolv_Settings.h"
#include "vehicle/Tolv_Skidmarks.h"
#include "vehicle/VehicleTemplates.h"

namespace kb {

namespace {

void Reshape(WheelFrictionCurve& curve, const FrictionShape& shape) {
  curve.extremumSlip = shape.extremumSlip;
  curve.extremumValue = shape.extremumValue;
  curve.asymptoteSlip = shape.asymptoteSlip;
  curve.asymptoteValue = shape.asymptoteValue;
}

// A template the settings or ground table name; a missing one is logged and left out, so
// the wheel still drives without that effect.
const Prefab* FindTemplate(const std::string& name, const char* field) {
  if (name.empty()) return nullptr;
  if (VehicleTemplates::Has(name)) return &VehicleTemplates::Get(name);
  Log::Error("{} '{}' is not a registered vehicle template; the wheels go without it", field, name);
  return nullptr;
}

}  // namespace

WheelCollider& Tolv_WheelCollider::wheelCollider() const {
  if (!wheelCollider_) wheelCollider_ = GetComponent<WheelCollider>();
  return wheelCollider_.get();
}

void Tolv_WheelCollider::SetWheelCollider(WheelCollider* collider) { wheelCollider_ = collider; }

bool Tolv_WheelCollider::isFront() const {
  const Tolv_CarControllerV3& car = carController.get();
  return car.FrontLeftWheelCollider == this || car.FrontRightWheelCollider == this;
}

bool Tolv_WheelCollider::isExtraRear() const {
  for (const Ref<Tolv_WheelCollider>& extra : carController->ExtraRearWheelsCollider)
    if (extra == this) return true;
  return false;
}

std::optional<Corner> Tolv_WheelCollider::corner() const {
  const Tolv_CarControllerV3& car = carController.get();
  if (car.FrontLeftWheelCollider == this) return Corner::FrontLeft;
  if (car.FrontRightWheelCollider == this) return Corner::FrontRight;
  if (car.RearLeftWheelCollider == this) return Corner::RearLeft;
  if (car.RearRightWheelCollider == this) return Corner::RearRight;
  return std::nullopt;
}

std::optional<WheelPlace> Tolv_WheelCollider::place() const {
  if (isFront()) return WheelPlace::Front;
  if (corner()) return WheelPlace::Rear;
  if (isExtraRear()) return WheelPlace::ExtraRear;
  return std::nullopt;
}

bool Tolv_WheelCollider::ControllerActive() const {
  const Tolv_CarControllerV3* car = carController.getOrNull();
  return car && car->isActiveAndEnabled();
}

// ---- creation

void Tolv_WheelCollider::Awake() {
  carController = GetComponentInParent<Tolv_CarControllerV3>();
  Tolv_CarControllerV3& car = carController.get();
  rigid_ = car.GetComponent<Rigidbody>();
  settings_ = Tolv_Settings::Instance();
  ground_ = Tolv_GroundMaterials::Instance();
  const Tolv_Settings& s = settings_.get();

  if (!s.dontUseSkidmarks) {
    skidmarks = scene().FindObjectOfType<Tolv_Skidmarks>();
    if (!skidmarks)
      if (const Prefab* marks = FindTemplate(s.skidmarksManager, "skidmarksManager"))
        skidmarks = Instantiate(*marks, Vec3(0.f), Quat(1.f, 0.f, 0.f, 0.f)).GetComponent<Tolv_Skidmarks>();
  }

  WheelCollider& collider = wheelCollider();
  collider.SetMass(rigid_->mass() / 15.f);
  forwardFrictionCurve = collider.forwardFriction();
  sidewaysFrictionCurve = collider.sidewaysFriction();
  if (const std::optional<WheelPreset> preset = WheelPresetFor(s.behaviorType)) {
    Reshape(forwardFrictionCurve, preset->forward);
    Reshape(sidewaysFrictionCurve, preset->sideways);
    collider.SetForceAppPointDistance(
        std::clamp(collider.forceAppPointDistance(), preset->minForceAppPointDistance, preset->maxForceAppPointDistance));
  }
  if (s.behaviorType == BehaviorType::Drift && car.engine._wheelTypeChoise == WheelType::FWD) {
    Log::Error("Current behavior mode is ''Drift'', but your vehicle named " + car.name() +
               " was FWD. You have to use RWD, AWD, or BIASED to rear wheels. Setting it to *RWD* now. ");
    car.engine._wheelTypeChoise = WheelType::RWD;
  }
  orgForwardStiffness = forwardFrictionCurve.stiffness;
  orgSidewaysStiffness = sidewaysFrictionCurve.stiffness;
  collider.SetForwardFriction(forwardFrictionCurve);
  collider.SetSidewaysFriction(sidewaysFrictionCurve);

  if (!s.dontUseAnyParticleEffects) MakeParticles();
  const Tolv_GroundMaterials& table = ground_.get();
  entryMaterials_.clear();
  for (const GroundMaterialFrictions& entry : table.frictions)
    entryMaterials_.push_back(SurfaceMaterials::Get(entry.groundMaterial).getOrNull());
  terrainMaterial_ = SurfaceMaterials::Get(table.terrainPhysicMaterial).getOrNull();
}

void Tolv_WheelCollider::MakeParticles() {
  wheelParticles.clear();
  for (const GroundMaterialFrictions& entry : ground_->frictions) {
    ParticleSystem* particles = nullptr;
    if (const Prefab* effectTemplate = FindTemplate(entry.groundParticles, "groundParticles")) {
      GameObject& effect = Instantiate(*effectTemplate, &transform());
      effect.transform().SetLocalPosition(Vec3(0.f));
      effect.transform().SetLocalRotation(Quat(1.f, 0.f, 0.f, 0.f));
      particles = effect.GetComponentInChildren<ParticleSystem>();
      if (particles) particles->emission.enabled = false;
    }
    wheelParticles.emplace_back(particles);
  }
}

void Tolv_WheelCollider::Start() {
  otherWheels.clear();
  for (const Ref<Tolv_WheelCollider>& wheel : carController->allWheelColliders)
    if (wheel != this) otherWheels.push_back(wheel);
}

// ---- physics step

void Tolv_WheelCollider::FixedUpdate() {
  if (!ControllerActive()) return;
  const WheelCollider& collider = wheelCollider();
  wheelSpeed = collider.rpm() * collider.radius() / 2.9f * carController->transform().lossyScale().y;
  MeasureSlip();
  LaySkidmark();
  SurfaceFriction();
}

void Tolv_WheelCollider::MeasureSlip() {
  WheelHit hit;
  wheelCollider().GetGroundHit(hit);
  wheelSlipSideways = std::abs(hit.sidewaysSlip);
  wheelSlipForward = std::abs(hit.forwardSlip);
  totalSlip = wheelSlipSideways + wheelSlipForward * 0.5f;
}

void Tolv_WheelCollider::LaySkidmark() {
  Tolv_Skidmarks* marks = skidmarks.getOrNull();
  if (!marks) return;
  const Vec3 velocity = rigid_->velocity();
  if ((startSlipValue < wheelSlipSideways || 2.f * startSlipValue < wheelSlipForward) && glm::length(velocity) > 1.f) {
    WheelHit hit;
    wheelCollider().GetGroundHit(hit);
    lastSkidmark = marks->AddSkidMark(hit.point + 2.f * velocity * Time::fixedDeltaTime(), hit.normal,
                                      wheelSlipForward * 0.5f + wheelSlipSideways * 0.5f, lastSkidmark);
  } else {
    lastSkidmark = -1;
  }
}

void Tolv_WheelCollider::SurfaceFriction() {
  const Tolv_GroundMaterials& table = ground_.get();
  WheelHit hit;
  const bool down = wheelCollider().GetGroundHit(hit);
  SurfaceContact contact;
  contact.touching = down && hit.point != Vec3(0.f);
  contact.material = hit.collider ? hit.collider->sharedMaterial().getOrNull() : nullptr;
  surface_ = ChooseSurface(table, entryMaterials_, terrainMaterial_, contact, [&] {
    const Terrain* terrain = Terrain::activeTerrain();
    return terrain ? terrain->TextureWeightsAt(transform().position()) : std::vector<float>{};
  });
  if (surface_ >= 0) {
    const GroundMaterialFrictions& entry = table.frictions[static_cast<std::size_t>(surface_)];
    ApplySurface(surface_, entry.forwardStiffness, entry.sidewaysStiffness * sidewaysStiffnessFactor);
  } else {
    ApplySurface(0, orgForwardStiffness, orgSidewaysStiffness * sidewaysStiffnessFactor);
  }
  if (wheelSlipSideways <= startSlipValue && wheelSlipForward <= startSlipValue)
    for (const Ref<ParticleSystem>& particles : wheelParticles)
      if (particles) particles->emission.enabled = false;
}

void Tolv_WheelCollider::ApplySurface(int entry, float forwardStiffness, float sidewaysStiffness) {
  const GroundMaterialFrictions& surface = ground_->frictions[static_cast<std::size_t>(entry)];
  forwardFrictionCurve.stiffness = forwardStiffness;
  sidewaysFrictionCurve.stiffness = sidewaysStiffness;
  if (settings_->behaviorType == BehaviorType::Drift) {
    const DriftCaps caps{driftForwardExtremumMax, driftForwardAsymptoteMax, driftSidewaysExtremumMax,
                         driftSidewaysAsymptoteMax};
    const float sideways = transform().InverseTransformDirection(rigid_->velocity()).x;
    const DriftGrip grip = DriftRule(isFront(), sideways, caps);
    forwardFrictionCurve.extremumValue = grip.forwardExtremum;
    forwardFrictionCurve.asymptoteValue = grip.forwardAsymptote;
    sidewaysFrictionCurve.extremumValue = grip.sidewaysExtremum;
    sidewaysFrictionCurve.asymptoteValue = grip.sidewaysAsymptote;
  }
  WheelCollider& collider = wheelCollider();
  collider.SetForwardFriction(forwardFrictionCurve);
  collider.SetSidewaysFriction(sidewaysFrictionCurve);
  collider.SetWheelDampingRate(surface.damp);
  skidClip = surface.groundSound;
  const auto index = static_cast<std::size_t>(entry);
  if (index < wheelParticles.size())
    if (ParticleSystem* particles = wheelParticles[index].getOrNull())
      particles->emission.enabled = surface.slip < wheelSlipSideways || surface.slip < wheelSlipForward;
}

// ---- frame

void Tolv_WheelCollider::Update() {
  if (!ControllerActive()) return;
  const Tolv_CarControllerV3& car = carController.get();
  if (!car.state.atRest) {
    WheelAlign();
    if (!enabled()) return;
    WheelCamber();
  }
  if (const std::optional<WheelPlace> at = place())
    if (const std::optional<float> torque = BaseDriveTorque(car.engine, *at)) ApplyMotorTorque(*torque);
  if (isFront()) ApplySteering();
  Brakes();
}

void Tolv_WheelCollider::Brakes() {
  const Tolv_CarControllerV3& car = carController.get();
  const float handbrake = car.inputs.handbrakeInput;
  const std::optional<Corner> at = corner();
  if (handbrake <= 0.1f) {
    const float torque = car.engine.brakeTorque * Mathf::Clamp01(car.appliedBrake());
    ApplyBrakeTorque(isFront() ? torque : torque * 0.5f);
  } else if (at == Corner::RearLeft || at == Corner::RearRight) {
    ApplyBrakeTorque(car.engine.brakeTorque * 1.5f * handbrake);
  }
  if (car.aids.ESP && at)
    if (const std::optional<float> torque = StabilityBrakeTorque(car.aids, car.state, *at, car.engine.brakeTorque))
      ApplyBrakeTorque(*torque);
}

void Tolv_WheelCollider::ApplyMotorTorque(float torque) {
  Tolv_CarControllerV3& car = carController.get();
  WheelCollider& collider = wheelCollider();
  WheelHit hit;
  collider.GetGroundHit(hit);
  torque = TractionControl(car.aids, car.state, car.engine.engineTorque, collider.rpm(), hit.forwardSlip, torque);
  collider.SetMotorTorque(
      MotorTorque(car.engine, car.state, car.appliedGas(), car.appliedBoost(), wheelSpeed, torque));
}

void Tolv_WheelCollider::ApplyBrakeTorque(float torque) {
  Tolv_CarControllerV3& car = carController.get();
  WheelCollider& collider = wheelCollider();
  WheelHit hit;
  collider.GetGroundHit(hit);
  collider.SetBrakeTorque(AntiLockBrake(car.aids, car.state, car.inputs.handbrakeInput, hit.forwardSlip, torque));
}

void Tolv_WheelCollider::ApplySteering() {
  const Tolv_CarControllerV3& car = carController.get();
  wheelCollider().SetSteerAngle(FrontWheelSteerAngle(car.aids, car.state));
}

void Tolv_WheelCollider::WheelAlign() {
  const Tolv_CarControllerV3& car = carController.get();
  if (!wheelModel) {
    Log::Error(name() + " wheel of the " + car.name() + " is missing wheel model. This wheel is disabled");
    SetEnabled(false);
    return;
  }
  const WheelCollider& collider = wheelCollider();
  const Transform& frame = collider.transform();
  const Vec3 centre = frame.TransformPoint(collider.center());
  const Vec3 up = frame.up();
  const float scale = frame.localScale().y;
  const float reach = (collider.suspensionDistance() + collider.radius()) * scale;
  Vec3 position = centre - up * collider.suspensionDistance() * scale;
  for (const RaycastHit& hit : scene().Service<PhysicsWorld>().RaycastAll(centre, -up, reach)) {
    const Collider* other = hit.collider;
    if (!other || other->isTrigger() || other->transform().IsChildOf(car.transform())) continue;
    position = hit.point + up * collider.radius() * scale;
    break;
  }
  wheelRotation = std::fmod(wheelRotation + collider.rpm() * 6.f * Time::deltaTime(), 360.f);
  wheelModel->transform().SetPositionAndRotation(position,
                                                 frame.rotation() * Euler(wheelRotation, collider.steerAngle(), 0.f));
}

void Tolv_WheelCollider::WheelCamber() {
  Transform& frame = wheelCollider().transform();
  const Vec3 euler = frame.localEulerAngles();
  frame.SetLocalEulerAngles({euler.x, euler.y, frame.localPosition().x >= 0.f ? camber : -camber});
}

}  // namespace kb
