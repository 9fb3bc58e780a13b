/*
 * Runs one wheel of a vehicle: grip, skid marks, particles and skid sound in the physics step, and
 * the visible model in the frame. Awake gathers the vehicle, body, settings and ground table that
 * the rest relies on. The controller talks to the wheel through report and Command, while each
 * FixedUpdate measures slip first and lets marks, surface and sound work from that one
 * measurement. Skid marks and, by setting, the skid sound are shared between wheels, so a wheel
 * looks for an existing one before making its own.
 */
#include "vehicle/Tolv_WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ContentFault.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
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
#include "vehicle/Tolv_CreateAudioSource.h"
#include "vehicle/WheelSkidSound.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "vehicle/VehicleTemplates.h"

namespace kb {

namespace {

constexpr const char* kSkidSoundName = "Skid Sound AudioSource";

// Stiffness is left alone, so Awake can still record the collider's own value after a preset has
// been applied.
void Reshape(WheelFrictionCurve& curve, const FrictionShape& shape) {
  curve.extremumSlip = shape.extremumSlip;
  curve.extremumValue = shape.extremumValue;
  curve.asymptoteSlip = shape.asymptoteSlip;
  curve.asymptoteValue = shape.asymptoteValue;
}

// A template the settings or ground table name; a missing one is logged and left out, so
// the wheel still drives without that effect.
const Prefab* FindTemplate(const std::string& name, const char* field) {
  // An empty name means no effect is wanted, so it is not logged.
  if (name.empty()) return nullptr;
  if (VehicleTemplates::Has(name)) return &VehicleTemplates::Get(name);
  Log::Error("{} '{}' is not a registered vehicle template; the wheels go without it", field, name);
  return nullptr;
}

// Sets a world pose through the parent's rotation, position and scale. Every wheel model is
// placed every frame, and this spares the full matrix inverse of the general path; it is exact
// for parents without shear, which vehicle hierarchies never have.
void PlaceInWorld(Transform& t, const Vec3& position, const Quat& rotation) {
  const Transform* parent = t.parent();
  if (!parent) {
    t.SetPositionAndRotation(position, rotation);
    return;
  }
  const Quat toLocal = glm::inverse(parent->rotation());
  // Undoes the parent's transform in reverse order: position first, then rotation, then scale.
  // Dividing by scale before rotating back would stretch the wrong axes under a parent with uneven
  // scale.
  t.SetLocalPosition(toLocal * (position - parent->position()) / parent->lossyScale());
  t.SetLocalRotation(toLocal * rotation);
}

// The turn by `steer` degrees about up after `spin` degrees about the axle, written out
// (Euler(spin, steer, 0) without the general path's third turn and normalisations).
Quat SteerThenSpin(float steer, float spin) {
  // Quaternions use half angles. Components are in w, x, y, z order: steer 90 and spin 0 give
  // about (0.707, 0, 0.707, 0), a pure turn about up.
  const float y = steer * Mathf::Deg2Rad * 0.5f, x = spin * Mathf::Deg2Rad * 0.5f;
  const float cy = std::cos(y), sy = std::sin(y), cx = std::cos(x), sx = std::sin(x);
  return Quat(cy * cx, cy * sx, sy * cx, -sy * sx);
}

}  // namespace

WheelCollider& Tolv_WheelCollider::wheelCollider() const {
  // Looked up on first use and then kept, so the collider can be asked for before this wheel's
  // Awake has run.
  if (!collider_) {
    collider_ = GetComponent<WheelCollider>();
    if (!collider_) throw ContentFault(name() + " has no WheelCollider for its Tolv_WheelCollider");
  }
  return *collider_;
}

void Tolv_WheelCollider::SetWheelCollider(WheelCollider* collider) { collider_ = collider; }

std::optional<Corner> Tolv_WheelCollider::corner() const {
  switch (role_) {
    case Role::FrontLeft: return Corner::FrontLeft;
    case Role::FrontRight: return Corner::FrontRight;
    case Role::RearLeft: return Corner::RearLeft;
    case Role::RearRight: return Corner::RearRight;
    default: return std::nullopt;
  }
}

std::optional<WheelPlace> Tolv_WheelCollider::place() const {
  if (isFront()) return WheelPlace::Front;
  // The front corners were taken by the test above, so a corner reaching this line is a rear one.
  if (corner()) return WheelPlace::Rear;
  if (isExtraRear()) return WheelPlace::ExtraRear;
  return std::nullopt;
}

bool Tolv_WheelCollider::ControllerActive() const { return car_ && car_->isActiveAndEnabled(); }

// The contact only changes in the physics step, so it is read once per step and once after.
void Tolv_WheelCollider::RefreshHit() const {
  // Gives each step two stamps: with a step count of 7, reads inside the step use 14 and reads
  // after it use 15. Repeated reads under one stamp reuse the stored hit.
  const long stamp = Time::fixedStepCount() * 2 + (Time::inFixedTimeStep() ? 0 : 1);
  if (stamp == hitStamp_) return;
  hitStamp_ = stamp;
  // Cleared before the probe, so a wheel in the air does not keep the point, collider or slip of
  // its last contact.
  hit_ = WheelHit{};
  grounded_ = wheelCollider().GetGroundHit(hit_);
}

const WheelHit& Tolv_WheelCollider::groundHit() const {
  RefreshHit();
  return hit_;
}

bool Tolv_WheelCollider::grounded() const {
  RefreshHit();
  return grounded_;
}

// ---- creation

void Tolv_WheelCollider::Awake() {
  carController = GetComponentInParent<Tolv_CarControllerV3>();
  if (!carController) throw ContentFault("no Tolv_CarControllerV3 on this object or above it");
  Tolv_CarControllerV3& car = carController.get();
  car_ = &car;
  body_ = car.GetComponent<Rigidbody>();
  if (!body_) throw ContentFault(car.name() + " has a Tolv_CarControllerV3 but no Rigidbody");
  settings_ = Tolv_Settings::Instance();
  ground_ = Tolv_GroundMaterials::Instance();
  const Tolv_Settings& s = settings_.get();

  if (!s.dontUseSkidmarks) {
    skidmarks = scene().FindObjectOfType<Tolv_Skidmarks>();
    // The first wheel to find no builder in the scene makes one from the template; wheels that
    // wake later find that one. Without a template the wheel lays no marks.
    if (!skidmarks)
      if (const Prefab* marks = FindTemplate(s.skidmarksManager, "skidmarksManager"))
        skidmarks = Instantiate(*marks, Vec3(0.f), Quat(1.f, 0.f, 0.f, 0.f)).GetComponent<Tolv_Skidmarks>();
  }

  WheelCollider& collider = wheelCollider();
  // A 1500 kg body gives each wheel a mass of 100 kg.
  collider.SetMass(body_->mass() / 15.f);
  forwardFrictionCurve = collider.forwardFriction();
  sidewaysFrictionCurve = collider.sidewaysFriction();
  // A behaviour without a preset keeps the friction curves and force point set on the collider.
  if (const std::optional<WheelPreset> preset = WheelPresetFor(s.behaviorType)) {
    Reshape(forwardFrictionCurve, preset->forward);
    Reshape(sidewaysFrictionCurve, preset->sideways);
    collider.SetForceAppPointDistance(
        std::clamp(collider.forceAppPointDistance(), preset->minForceAppPointDistance, preset->maxForceAppPointDistance));
  }
  // Kept because SurfaceFriction overwrites the curves' stiffness; these are what it returns to
  // when no surface matches.
  orgForwardStiffness = forwardFrictionCurve.stiffness;
  orgSidewaysStiffness = sidewaysFrictionCurve.stiffness;
  collider.SetForwardFriction(forwardFrictionCurve);
  collider.SetSidewaysFriction(sidewaysFrictionCurve);

  // One slot per row of the ground table, in the same order. With particles turned off the lists
  // stay empty, and the bounds test in Particles then returns null.
  if (!s.dontUseAnyParticleEffects) {
    const std::size_t entries = ground_->frictions.size();
    wheelParticles.assign(entries, nullptr);
    particles_.assign(entries, nullptr);
    particlesTried_.assign(entries, false);
  }
  const Tolv_GroundMaterials& table = ground_.get();
  entryMaterials_.clear();
  // A row whose material is not found still adds a null, so positions here keep matching the
  // table's rows.
  for (const GroundMaterialFrictions& entry : table.frictions)
    entryMaterials_.push_back(SurfaceMaterials::Get(entry.groundMaterial).getOrNull());
  terrainMaterial_ = SurfaceMaterials::Get(table.terrainPhysicMaterial).getOrNull();
  MakeSkidSound();
}

// A surface's particle effect is made the first time this wheel needs it to emit, so a bus
// that never leaves the road carries only the road's.
ParticleSystem* Tolv_WheelCollider::Particles(std::size_t entry) {
  if (entry >= particles_.size()) return nullptr;
  if (!particlesTried_[entry]) {
    // Marked before the lookup, so a missing template is logged once per wheel and not at every
    // physics step.
    particlesTried_[entry] = true;
    if (const Prefab* effect = FindTemplate(ground_->frictions[entry].groundParticles, "groundParticles")) {
      GameObject& object = Instantiate(*effect, &transform());
      object.transform().SetLocalPosition(Vec3(0.f));
      object.transform().SetLocalRotation(Quat(1.f, 0.f, 0.f, 0.f));
      if (ParticleSystem* particles = object.GetComponentInChildren<ParticleSystem>()) {
        // Starts silent; ApplySurface decides when it emits.
        particles->emission.enabled = false;
        particles_[entry] = particles;
        wheelParticles[entry] = particles;
      }
    }
  }
  return particles_[entry];
}

void Tolv_WheelCollider::Start() {
  // Needs the vehicle found in Awake. The rotation must be known before the first WheelAlign.
  RememberMountRotation();
  model_ = wheelModel.getOrNull();
}

void Tolv_WheelCollider::Mount(Role role, std::vector<Ref<Tolv_WheelCollider>> others) {
  // The role decides what corner and place report, and the other wheels are the ones SkidSound
  // compares slip with.
  role_ = role;
  otherWheels = std::move(others);
}

// ---- physics step

WheelReport Tolv_WheelCollider::report() const {
  const WheelCollider& collider = wheelCollider();
  WheelReport r;
  r.rpm = collider.rpm();
  // Scaled by the vehicle's height scale, so a model at half scale reports half the speed for the
  // same rpm and radius.
  r.wheelSpeed = r.rpm * collider.radius() / 2.9f * car_->transform().lossyScale().y;
  r.grounded = grounded();
  r.hit = groundHit();
  return r;
}

void Tolv_WheelCollider::Command(const WheelCommand& command) {
  WheelCollider& collider = wheelCollider();
  // A field left unset in the command keeps the value already on the wheel. `atRest` is not
  // optional and is replaced by every command.
  if (command.motorTorque) collider.SetMotorTorque(*command.motorTorque);
  if (command.brakeTorque) collider.SetBrakeTorque(*command.brakeTorque);
  if (command.steerAngle) collider.SetSteerAngle(*command.steerAngle);
  if (command.gripFactor) sidewaysStiffnessFactor = *command.gripFactor;
  atRest_ = command.atRest;
}

void Tolv_WheelCollider::FixedUpdate() {
  if (!ControllerActive()) return;
  wheelSpeed = report().wheelSpeed;
  // Must run before the steps below, which all read the slip values. SurfaceFriction likewise
  // precedes SkidSound because it picks the clip.
  MeasureSlip();
  LaySkidmark();
  SurfaceFriction();
  SkidSound();
}

void Tolv_WheelCollider::MeasureSlip() {
  const WheelHit& hit = groundHit();
  wheelSlipSideways = std::abs(hit.sidewaysSlip);
  wheelSlipForward = std::abs(hit.forwardSlip);
  // Forward slip counts half: 0.3 sideways and 0.2 forward give 0.4.
  totalSlip = wheelSlipSideways + wheelSlipForward * 0.5f;
}

void Tolv_WheelCollider::LaySkidmark() {
  Tolv_Skidmarks* marks = skidmarks.getOrNull();
  if (!marks) return;
  const Vec3 velocity = body_->velocity();
  // Forward slip needs twice the sideways threshold to leave a mark, and at 1 m/s or slower no
  // mark is laid.
  if ((startSlipValue < wheelSlipSideways || 2.f * startSlipValue < wheelSlipForward) && glm::length(velocity) > 1.f) {
    const WheelHit& hit = groundHit();
    // Placed two steps of travel ahead of the contact: at 20 m/s with a 0.02 s step, 0.8 m.
    lastSkidmark = marks->AddSkidMark(hit.point + 2.f * velocity * Time::fixedDeltaTime(), hit.normal,
                                      wheelSlipForward * 0.5f + wheelSlipSideways * 0.5f, lastSkidmark);
  } else {
    // Ends the trail, so the next mark starts a new one and is not joined to this one across the
    // gap.
    lastSkidmark = -1;
  }
}

void Tolv_WheelCollider::SurfaceFriction() {
  const Tolv_GroundMaterials& table = ground_.get();
  const WheelHit& hit = groundHit();
  SurfaceContact contact;
  // A hit at exactly the world origin counts as no contact, since that is also the value of a
  // cleared hit.
  contact.touching = grounded() && hit.point != Vec3(0.f);
  contact.material = hit.collider ? hit.collider->sharedMaterial().getOrNull() : nullptr;
  // Terrain weights are passed as a function, so they are sampled only if the choice asks for
  // them. Without an active terrain the list is empty.
  surface_ = ChooseSurface(table, entryMaterials_, terrainMaterial_, contact, [&] {
    const Terrain* terrain = Terrain::activeTerrain();
    return terrain ? terrain->TextureWeightsAt(transform().position()) : std::vector<float>{};
  });
  if (surface_ >= 0) {
    const GroundMaterialFrictions& entry = table.frictions[static_cast<std::size_t>(surface_)];
    ApplySurface(surface_, entry.forwardStiffness, entry.sidewaysStiffness * sidewaysStiffnessFactor);
  } else {
    // No matching surface: stiffness comes from the wheel's own curves, while damping, sound and
    // particles are taken from the table's first row.
    ApplySurface(0, orgForwardStiffness, orgSidewaysStiffness * sidewaysStiffnessFactor);
  }
  // ApplySurface touches the effect of the current surface only; this also stops the effects of
  // surfaces the wheel has left.
  if (wheelSlipSideways <= startSlipValue && wheelSlipForward <= startSlipValue)
    for (ParticleSystem* particles : particles_)
      if (particles) particles->emission.enabled = false;
}

void Tolv_WheelCollider::ApplySurface(int entry, float forwardStiffness, float sidewaysStiffness) {
  const GroundMaterialFrictions& surface = ground_->frictions[static_cast<std::size_t>(entry)];
  forwardFrictionCurve.stiffness = forwardStiffness;
  sidewaysFrictionCurve.stiffness = sidewaysStiffness;
  // The drift rule recomputes peak and tail grip at every step from the body's sideways speed in
  // this wheel's frame, replacing the preset's values but not the stiffness just set.
  if (settings_->behaviorType == BehaviorType::Drift) {
    const DriftCaps caps{driftForwardExtremumMax, driftForwardAsymptoteMax, driftSidewaysExtremumMax,
                         driftSidewaysAsymptoteMax};
    const float sideways = transform().InverseTransformDirection(body_->velocity()).x;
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
  const bool emit = surface.slip < wheelSlipSideways || surface.slip < wheelSlipForward;
  const auto index = static_cast<std::size_t>(entry);
  // An effect is made only when it has to emit. To switch one off, the existing one is used, so a
  // surface that never caused slip costs nothing.
  if (ParticleSystem* particles = emit ? Particles(index) : (index < particles_.size() ? particles_[index] : nullptr))
    particles->emission.enabled = emit;
}

void Tolv_WheelCollider::MakeSkidSound() {
  GameObject& vehicle = car_->gameObject();
  // When sharing, the first wheel makes the source and later wheels stop at the early return.
  // Otherwise each wheel makes its own and moves it from the vehicle to the wheel.
  if (settings_->useSharedAudioSources) {
    const std::string path = std::string(Tolv_CreateAudioSource::kGroup) + "/" + kSkidSoundName;
    if (Transform* shared = vehicle.transform().Find(path)) {
      skidSound = shared->gameObject().GetComponent<AudioSource>();
      if (skidSound) return;
    }
  }
  AudioSource& source = Tolv_CreateAudioSource::NewAudioSource(
      vehicle, kSkidSoundName, 5.f, 50.f, 0.f, Tolv_CreateAudioSource::Clip(skidClip), true, true, false);
  if (!settings_->useSharedAudioSources) source.transform().SetPosition(transform().position());
  skidSound = source;
}

void Tolv_WheelCollider::SkidSound() {
  AudioSource* source = skidSound.getOrNull();
  if (!source) return;
  // Only the wheel slipping most drives the shared source; the others leave before touching it, so
  // they cannot overwrite its settings. Wheels with equal slip all go on.
  if (settings_->useSharedAudioSources)
    for (const Ref<Tolv_WheelCollider>& other : otherWheels)
      if (other->totalSlip > totalSlip) return;
  // The clip is fetched only when the surface's sound name changes, not at every step.
  if (skidClip != skidClipLoaded_) {
    skidClipLoaded_ = skidClip;
    skidClipData_ = Tolv_CreateAudioSource::Clip(skidClip);
  }
  SkidSoundStep(*source, skidClipData_,
                {totalSlip, startSlipValue, glm::length(body_->velocity()), Time::fixedDeltaTime()});
}

// ---- frame

void Tolv_WheelCollider::Update() {
  if (!ControllerActive() || atRest_) return;
  WheelAlign();
  // WheelAlign disables a wheel that has no model, and such a wheel is not cambered either.
  if (enabled()) WheelCamber();
}

void Tolv_WheelCollider::WheelAlign() {
  GameObject* model = model_;
  if (!model) {
    Log::Error(name() + " wheel of the " + car_->name() + " is missing wheel model. This wheel is disabled");
    SetEnabled(false);
    return;
  }
  // The model is only seen: where nothing draws the frames it is left where it stands.
  if (!Engine::current().drawsFrames()) return;
  // The wheel collider's ground probe is the ray down the suspension (skipping the vehicle
  // and triggers); its pose puts the wheel one radius above the contact, or at full droop in
  // the air, as of the body's current pose.
  const WheelCollider& collider = wheelCollider();
  Vec3 position;
  Quat pose;
  collider.GetWorldPose(position, pose);
  // One rpm is 6 degrees a second: 600 rpm over 0.02 s adds 72 degrees. The remainder keeps the
  // angle small and keeps its sign when rolling backwards.
  wheelRotation = std::fmod(wheelRotation + collider.rpm() * 6.f * Time::deltaTime(), 360.f);
  PlaceInWorld(model->transform(), position,
               car_->transform().rotation() * mountRotation_ * SteerThenSpin(collider.steerAngle(), wheelRotation));
}

void Tolv_WheelCollider::WheelCamber() {
  Transform& frame = wheelCollider().transform();
  // Compares against the rotation read back after the last write, so a turn made by other code
  // also causes the camber to be applied again.
  if (cambered_ && frame.localRotation() == *cambered_ && camber == camberedAngle_) return;  // nothing changed
  const Vec3 euler = frame.localEulerAngles();
  // Mirrored by side: a camber of 2 sets 2 degrees at x >= 0 and -2 on the other side.
  frame.SetLocalEulerAngles({euler.x, euler.y, frame.localPosition().x >= 0.f ? camber : -camber});
  cambered_ = frame.localRotation();
  camberedAngle_ = camber;
  // The camber has just turned the collider within the vehicle, so the stored rotation is stale.
  // WheelAlign has already run this frame, and the model shows the new camber in the next one.
  RememberMountRotation();
}

// The collider's rotation within the vehicle, so placing the model each frame needs only the
// vehicle's rotation (the collider turns with the vehicle; only camber turns it within it).
void Tolv_WheelCollider::RememberMountRotation() {
  // Removing the vehicle's rotation on the left leaves only the collider's turn within it;
  // WheelAlign multiplies the two back in the same order.
  mountRotation_ = glm::inverse(car_->transform().rotation()) * wheelCollider().transform().rotation();
}

}  // namespace kb
