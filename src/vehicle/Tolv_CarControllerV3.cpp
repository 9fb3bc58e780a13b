/*
 * Runs one vehicle from input to wheel commands. Awake prepares the body, wheel models, sound and
 * presets, and Start gathers the checked wheel pointers that the physics step uses. Update
 * refreshes the driver inputs, sounds and cabin wheel, while FixedUpdate advances the engine,
 * gearbox and aids and finally commands the wheels. The stages talk through the shared `state` and
 * `inputs`, so their order matters. Engine starts and gear changes are sequences that wait and
 * finish in a later frame.
 */
#include "vehicle/Tolv_CarControllerV3.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ContentFault.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Screen.h"
#include "vehicle/DriverAids.h"
#include "vehicle/GearTables.h"
#include "vehicle/HandlingPresets.h"
#include "vehicle/KeyboardDriving.h"
#include "vehicle/Steering.h"
#include "vehicle/Tolv_Chassis.h"
#include "vehicle/Tolv_WheelCollider.h"

namespace kb {

Event<Tolv_CarControllerV3*> Tolv_CarControllerV3::OnTolvPlayerSpawned;
Event<Tolv_CarControllerV3*> Tolv_CarControllerV3::OnTolvPlayerDisabled;
Event<Tolv_CarControllerV3*> Tolv_CarControllerV3::OnTolvAISpawned;

namespace {

// deg 0..360, the Euler y of the vehicle's rotation, read off its forward axis.
float Heading(const Transform& t) {
  const Vec3 forward = t.forward();
  // Measured from +z toward +x: facing +x gives 90, and facing -x gives -90, which becomes 270.
  const float y = std::atan2(forward.x, forward.z) * Mathf::Rad2Deg;
  return y < 0.f ? y + 360.f : y;
}

}  // namespace

const Tolv_Settings& Tolv_CarControllerV3::settings() const {
  if (!settings_) settings_ = Tolv_Settings::Instance();
  return settings_.get();
}

Rigidbody& Tolv_CarControllerV3::rigid() const {
  // Throwing here lets the other methods use the reference unchecked. The body is fetched in
  // Awake, so nothing may call this earlier.
  if (!body_) throw ContentFault(name() + " has a Tolv_CarControllerV3 but no Rigidbody");
  return *body_;
}

// Collects the corners in the order front left, front right, rear left, rear right. Roles, front
// grip factors and anti-roll travel all index by that order, so it must not change. Each wheel is
// then mounted with its role and a list of the other wheels.
void Tolv_CarControllerV3::TakeParts() {
  corners_ = {&Required(FrontLeftWheelCollider, "FrontLeftWheelCollider"),
              &Required(FrontRightWheelCollider, "FrontRightWheelCollider"),
              &Required(RearLeftWheelCollider, "RearLeftWheelCollider"),
              &Required(RearRightWheelCollider, "RearRightWheelCollider")};
  // Cleared first so that a second call does not enter each wheel twice.
  wheels_.clear();
  for (const Ref<Tolv_WheelCollider>& wheel : allWheelColliders) wheels_.push_back(&Required(wheel, "allWheelColliders"));
  com_ = &Required(COM, "COM");
  steeringWheel_ = SteeringWheel.getOrNull();
  // The rest is the pose the wheel was authored in, taken once: a wheel authored at identity
  // would otherwise take its first steered pose as its rest and stay off-centre.
  if (steeringWheel_ && EulerAngles(orgSteeringWheelRot) == Vec3(0.f))
    orgSteeringWheelRot = steeringWheel_->transform().localRotation();
  for (Tolv_WheelCollider* wheel : wheels_) {
    using Role = Tolv_WheelCollider::Role;
    Role role = wheel == corners_[0]   ? Role::FrontLeft
                : wheel == corners_[1] ? Role::FrontRight
                : wheel == corners_[2] ? Role::RearLeft
                : wheel == corners_[3] ? Role::RearRight
                                       : Role::Other;
    // Only a wheel still marked Other can become ExtraRear, so a corner wheel that is also listed
    // as an extra keeps its corner role.
    for (const Ref<Tolv_WheelCollider>& extra : ExtraRearWheelsCollider)
      if (role == Role::Other && extra == wheel) role = Role::ExtraRear;
    std::vector<Ref<Tolv_WheelCollider>> others;
    for (Tolv_WheelCollider* other : wheels_)
      if (other != wheel) others.emplace_back(other);
    wheel->Mount(role, std::move(others));
  }
}

Pedals Tolv_CarControllerV3::pedals() const { return ApplyPedals(engine, state, inputs, automaticGear()); }

float Tolv_CarControllerV3::appliedBoost() const { return AppliedBoost(engine, state, inputs, appliedGas()); }

// ---- lifecycle

void Tolv_CarControllerV3::Awake() {
  const Tolv_Settings& s = settings();
  if (s.overrideFixedTimeStep) Time::SetFixedDeltaTime(s.fixedTimeStep);
  body_ = GetComponent<Rigidbody>();
  rigid().SetMaxAngularVelocity(s.maxAngularVelocity);

  // The list is rebuilt from the children and replaces whatever was in it. A wheel must therefore
  // sit under this object to be mounted and commanded.
  allWheelColliders.clear();
  for (Tolv_WheelCollider* wheel : gameObject().GetComponentsInChildren<Tolv_WheelCollider>(true))
    allWheelColliders.emplace_back(wheel);
  FrontLeftWheelCollider->wheelModel = FrontLeftWheelTransform;
  FrontRightWheelCollider->wheelModel = FrontRightWheelTransform;
  RearLeftWheelCollider->wheelModel = RearLeftWheelTransform;
  RearRightWheelCollider->wheelModel = RearRightWheelTransform;
  // Extra wheels and their models are paired by index, so both lists must keep the same order.
  for (std::size_t i = 0; i < ExtraRearWheelsCollider.size(); ++i)
    ExtraRearWheelsCollider[i]->wheelModel = At(ExtraRearWheelsTransform, i, "ExtraRearWheelsTransform");

  state.orgSteerAngle = state.steerAngle = steering.steerAngle;
  if (!transform().Find("All Contact Particles"))
    scene().CreateGameObject("All Contact Particles", &transform()).transform().SetLocalPosition(Vec3(0.f));
  TorqueCurve();
  audio.Create(gameObject(), sound, engine, s);
  // AI vehicles start their engine here whatever the setting says.
  if (s.runEngineAtAwake || AIController) StartEngine();
  if (chassis && !chassis->GetComponent<Tolv_Chassis>()) chassis->AddComponent<Tolv_Chassis>();
  ApplyControllerPreset(s.behaviorType, engine, steering, aids);
  // Drift with front-wheel drive is corrected rather than refused: the mismatch is logged and the
  // drive becomes RWD. Other drive types are left as they are.
  if (s.behaviorType == BehaviorType::Drift && engine._wheelTypeChoise == WheelType::FWD) {
    Log::Error("Current behavior mode is ''Drift'', but your vehicle named " + name() +
               " was FWD. You have to use RWD, AWD, or BIASED to rear wheels. Setting it to *RWD* now. ");
    engine._wheelTypeChoise = WheelType::RWD;
  }
}

void Tolv_CarControllerV3::Announce() {
  (AIController ? OnTolvAISpawned : OnTolvPlayerSpawned).Invoke(this);
}

// The spawn event is raised here and again in Start, so listeners must cope with hearing of the
// same vehicle twice. Clearing changingGear matters because a flag left set would block manual
// up-shifts.
void Tolv_CarControllerV3::OnEnable() {
  Announce();
  state.changingGear = false;
  state.currentGear = 0;
}

void Tolv_CarControllerV3::Start() {
  TakeParts();
  Announce();
}

void Tolv_CarControllerV3::OnDisable() {
  if (canControl) OnTolvPlayerDisabled.Invoke(this);
}

// For an AI vehicle neither Inputs nor ParkInputs runs, so values written to `inputs` from
// elsewhere survive the frame. Smoothing comes after the input branch so that it works on this
// frame's steering.
void Tolv_CarControllerV3::Update() {
  if (!AIController) {
    if (Input::GetKeyDown(settings().telemetryKB)) ToggleTelemetry(settings());
    if (canControl) {
      Inputs();
    } else {
      ParkInputs();
    }
  }
  audio.Wind(state.speed, settings().maxWindSoundVolume);
  audio.Horn(gameObject(), sound, inputs.hornInput);
  UpsideDownReset();
  SteeringWheelModel();
  state.indicatorTimer += Time::deltaTime();
  SmoothSteering(steering, state, inputs.steerInput);
  LaunchStep(state, appliedGas(), Time::deltaTime());
  ApplyEngineSound();
}

void Tolv_CarControllerV3::OnGUI() {
  if (!TelemetryShown(*this)) return;
  // The read-out is a member and is refilled in place, so no new buffer is built for each call.
  ReadTelemetry(*this, Input::acceleration(), telemetry_);
  DrawTelemetry(telemetry_, Screen::size().x);
}

void Tolv_CarControllerV3::FixedUpdate() {
  // Rebuilt each step, so changes to the engine tuning while driving reach the gear tables before
  // the engine uses them.
  TorqueCurve();
  EngineStep();
  // Without control the gearbox and clutch are not stepped, but the engine, the aids and the wheel
  // commands still run, so a parked vehicle keeps receiving its handbrake.
  if (canControl) {
    GearboxStep();
    ClutchStep();
  }
  AntiRoll();
  CounterSteer();
  RevLimiter(engine, state);
  const float step = Time::fixedDeltaTime();
  if (engine.useTurbo) audio.Turbo(gameObject(), settings(), state, appliedGas(), engine.maxEngineRPM, step);
  if (engine.useNOS) audio.Nitrous(gameObject(), settings(), nitrous, state, inputs.boostInput, appliedGas(), step);
  if (aids.steeringHelper) SteeringHelper();
  if (aids.tractionHelper) TractionHelper();
  if (aids.ESP) StabilityCheck();
  if (settings().behaviorType == BehaviorType::Drift) DriftTorque();
  // Rounding in the marker's round trip through world space must not count as a move: a
  // new centre of mass makes the physics rebuild the body.
  const Vec3 centre = transform().InverseTransformPoint(com_->transform().position());
  if (glm::length(centre - rigid().centerOfMass()) > 1e-4f) rigid().SetCenterOfMass(centre);
  // Comes last because it reads the engine torque, counter-steer, front grip and stability results
  // that the calls above have just written.
  CommandWheels();
}

void Tolv_CarControllerV3::CommandWheels() {
  // Read once before the loop, so all wheels in this step work from the same throttle and boost.
  const float gas = appliedGas(), boost = appliedBoost();
  const float handbrake = inputs.handbrakeInput;
  for (Tolv_WheelCollider* wheel : wheels_) {
    if (!wheel->isActiveAndEnabled()) continue;
    const WheelReport report = wheel->report();
    WheelCommand command;
    command.atRest = state.atRest;
    // A wheel with no place, or one for which BaseDriveTorque gives no value, keeps the default
    // motor torque of a fresh command.
    if (const std::optional<WheelPlace> at = wheel->place())
      if (const std::optional<float> base = BaseDriveTorque(engine, *at)) {
        const float torque =
            TractionControl(aids, state, engine.engineTorque, report.rpm, report.hit.forwardSlip, *base);
        command.motorTorque = MotorTorque(engine, state, gas, boost, report.wheelSpeed, torque);
      }
    // The last rule that applies sets the brake: pedal (or handbrake on the rear), then ESP.
    const std::optional<Corner> corner = wheel->corner();
    std::optional<float> brake;
    // With a brakeTorque of 2000, half pedal gives 1000 on a front wheel and 500 on the others.
    // Once the handbrake passes 0.1 the pedal share is dropped, and a full handbrake puts 3000 on
    // each rear corner.
    if (handbrake <= 0.1f) {
      const float torque = engine.brakeTorque * Mathf::Clamp01(appliedBrake());
      brake = wheel->isFront() ? torque : torque * 0.5f;
    } else if (corner == Corner::RearLeft || corner == Corner::RearRight) {
      brake = engine.brakeTorque * 1.5f * handbrake;
    }
    // The stability torque replaces the value chosen above; it is not added to it.
    if (aids.ESP && corner)
      if (const std::optional<float> esp = StabilityBrakeTorque(aids, state, *corner, engine.brakeTorque)) brake = esp;
    // Anti-lock comes after the choice, so it acts on pedal, handbrake and stability torque alike.
    // If no rule set a brake, the command keeps its default.
    if (brake) command.brakeTorque = AntiLockBrake(aids, state, handbrake, report.hit.forwardSlip, *brake);
    if (wheel->isFront()) {
      command.steerAngle = FrontWheelSteerAngle(aids, state);
      // Slot 0 belongs to the front-left corner and slot 1 to any other front wheel, matching the
      // order in which TractionHelper fills them.
      if (aids.tractionHelper) command.gripFactor = frontGrip_[wheel == corners_[0] ? 0 : 1];
    }
    wheel->Command(command);
  }
}

// ---- operations

void Tolv_CarControllerV3::StartEngine() {
  // Stopping the earlier sequence first means that repeated calls restart the one-second delay
  // instead of running two starts side by side.
  StopSequence(engineStart_);
  engineStart_ = StartSequence(StartEngineDelayed());
}

void Tolv_CarControllerV3::KillEngine() {
  // A start still under way would bring the engine back a moment later.
  StopSequence(engineStart_);
  state.engineRunLevel = 0.f;
  state.engineRunning = false;
}

void Tolv_CarControllerV3::KillOrStartEngine() {
  if (state.engineRunning) {
    KillEngine();
  } else {
    StartEngine();
  }
}

// No handle is kept, so unlike an engine start a shift cannot be cancelled once begun. The
// changingGear flag is what tells the rest of the code that one is under way.
void Tolv_CarControllerV3::ChangeGear(int target) { StartSequence(ChangeGearSequence(target)); }

// All three settings work together: Inputs runs only with control, permanentGas makes it hold full
// throttle, and the kinematic body keeps the vehicle from driving off.
void Tolv_CarControllerV3::PreviewSmokeParticle(bool on) {
  permanentGas = on;
  canControl = on;
  rigid().SetKinematic(on);
}

void Tolv_CarControllerV3::TorqueCurve() { RebuildGearTables(engine, state); }

void Tolv_CarControllerV3::ApplyEngineSound() {
  audio.ApplyEngineSound(sound, engine.maxEngineRPM, state, appliedGas(), Time::deltaTime());
}

Sequence Tolv_CarControllerV3::StartEngineDelayed() {
  // The engine counts as stopped during the first second, while the start sound plays, and is
  // marked running only after the wait.
  state.engineRunning = false;
  audio.PlayEngineStart(gameObject(), sound);
  co_await Wait(1.f);
  state.engineRunning = true;
  state.engineRunLevel = 1.f;
  co_await Wait(1.f);
}

Sequence Tolv_CarControllerV3::ChangeGearSequence(int target) {
  state.changingGear = true;
  if (settings().useTelemetry) Log::Info("Shifted to: {}", target);
  audio.PlayGearShift(gameObject(), settings());
  // The old gear and direction stay in the state during the delay; both change together once it is
  // over, before the flag is cleared.
  co_await Wait(engine.gearShiftingDelay);
  // Reverse has no index of its own: it is stored as gear 0 with direction -1, so code that reads
  // currentGear must check direction too.
  if (target == -1) {
    state.currentGear = 0;
    state.direction = -1;
  } else {
    // A gear past the top (a stale button, a changed gear count) selects the top gear.
    state.currentGear = std::clamp(target, 0, engine.totalGears - 1);
    state.direction = 1;
  }
  state.changingGear = false;
}

// ---- frame work

void Tolv_CarControllerV3::ParkInputs() {
  inputs.gasInput = 0.f;
  inputs.brakeInput = 0.f;
  inputs.handbrakeInput = 1.f;
  inputs.boostInput = 1.f;
  inputs.hornInput = false;
}

void Tolv_CarControllerV3::Inputs() {
  const Tolv_Settings& s = settings();
  if (ControllerTypeInUse(s) == ControllerType::Keyboard) {
    const KeyboardActions actions = ApplyKeyboard(SampleKeyboard(s), automaticGear(), engine, inputs, state);
    if (actions.killOrStartEngine) KillOrStartEngine();
    if (actions.changeGear) ChangeGear(*actions.changeGear);
  }
  // Placed after the keyboard so that it overrides the throttle just sampled.
  if (permanentGas) inputs.gasInput = 1.f;
}

void Tolv_CarControllerV3::UpsideDownReset() {
  if (state.speed >= 5.f || rigid().isKinematic() || !settings().autoReset) return;
  const float roll = transform().eulerAngles().z;
  // Roll runs from 0 to 360, so this lets through only leans of more than 60 degrees to either
  // side: 180 counts as overturned, while 350 is a slight lean.
  if (roll <= 60.f || roll >= 300.f) return;
  state.resetTime += Time::deltaTime();
  if (state.resetTime <= 3.f) return;
  const float heading = transform().eulerAngles().y;
  // Keeps only the heading, which levels the body, and lifts it 3 units to clear the ground. Both
  // velocities are zeroed afterwards so that the old motion does not carry on from the new pose.
  transform().SetPositionAndRotation(transform().position() + Vec3(0.f, 3.f, 0.f), Euler(0.f, heading, 0.f));
  rigid().SetVelocity(Vec3(0.f));
  rigid().SetAngularVelocity(Vec3(0.f));
  state.resetTime = 0.f;
}

void Tolv_CarControllerV3::SteeringWheelModel() {
  if (!steeringWheel_) return;
  steeringWheel_->transform().SetLocalRotation(
      SteeringWheelRotation(steering, orgSteeringWheelRot, FL().wheelCollider().steerAngle()));
}

// ---- physics-step work

void Tolv_CarControllerV3::EngineStep() {
  const Vec3 velocity = rigid().velocity();
  // Only front-wheel drive measures speed at the front axle; the other drive types use the rear
  // pair.
  const bool frontMeasures = engine._wheelTypeChoise == WheelType::FWD;
  const Tolv_WheelCollider& a = frontMeasures ? FL() : RL();
  const Tolv_WheelCollider& b = frontMeasures ? FR() : RR();
  EngineStepInput in;
  in.dt = Time::fixedDeltaTime();
  in.bodySpeed = glm::length(velocity);
  // Signed along the vehicle's own forward axis, so it is negative when rolling backwards, unlike
  // bodySpeed.
  in.forwardSpeed = transform().InverseTransformDirection(velocity).z;
  in.angularSpeed = glm::length(rigid().angularVelocity());
  in.steerInput = inputs.steerInput;
  in.wheelSpeedA = a.report().wheelSpeed;
  in.wheelSpeedB = b.report().wheelSpeed;
  in.pedals = pedals();
  in.autoReverse = autoReverse();
  // The namespace is required: without it the name would find this member function instead of the
  // free one.
  kb::EngineStep(engine, steering, state, in);
}

void Tolv_CarControllerV3::GearboxStep() {
  GearboxInput in;
  in.brakeInput = inputs.brakeInput;
  in.forwardSpeed = transform().InverseTransformDirection(rigid().velocity()).z;
  in.frontLeftRpm = FL().wheelCollider().rpm();
  in.automaticGear = automaticGear();
  in.AIController = AIController;
  // The step only names a target gear; the change itself takes the same delayed path as a manual
  // shift.
  if (const std::optional<int> target = kb::GearboxStep(engine, state, in)) ChangeGear(*target);
  audio.Reversing(state);
}

void Tolv_CarControllerV3::ClutchStep() {
  const float rearWheelSpeed = (RL().report().wheelSpeed + RR().report().wheelSpeed) * 0.5f;
  kb::ClutchStep(engine, state, appliedGas(), inputs.handbrakeInput, rearWheelSpeed, Time::fixedDeltaTime());
}

void Tolv_CarControllerV3::AntiRoll() {
  std::array<WheelTravel, kCorners> travel{};
  for (std::size_t i = 0; i < kCorners; ++i) {
    const Tolv_WheelCollider& wheel = *corners_[i];
    travel[i].grounded = wheel.grounded();
    // An airborne wheel has no contact to measure and keeps its default travel.
    if (!travel[i].grounded) continue;
    // Height of the contact in the (unscaled) wheel's frame, by its up axis alone.
    const WheelCollider& collider = wheel.wheelCollider();
    const Transform& frame = collider.transform();
    const float below = glm::dot(frame.position() - wheel.groundHit().point, frame.up());
    // The result is 0 when the contact lies one radius below the wheel frame and 1 at full
    // suspension length. With radius 0.35 and suspension 0.2, a contact 0.45 below gives 0.1 / 0.2
    // = 0.5.
    travel[i].travel = (below - collider.radius()) / collider.suspensionDistance();
  }
  const auto forces = AntiRollForces(aids, travel);
  for (std::size_t i = 0; i < kCorners; ++i) {
    if (forces[i] == 0.f) continue;
    const Transform& wheel = corners_[i]->wheelCollider().transform();
    // Applied at the wheel rather than at the body's centre, so that the force can also roll the
    // body.
    rigid().AddForceAtPosition(wheel.up() * forces[i], wheel.position());
  }
}

void Tolv_CarControllerV3::CounterSteer() {
  MeasureCounterSteer(state, RR().groundHit().sidewaysSlip);
}

void Tolv_CarControllerV3::SteeringHelper() {
  // The first call only creates the markers and returns, so the helper acts from the next step on.
  // The velocity marker's rotation also carries the smoothed angle from step to step.
  if (!steeringDirection || !velocityDirection) {
    auto marker = [&](const char* name, const Vec3& position) {
      GameObject& object = scene().CreateGameObject(name, &transform());
      object.transform().SetLocalPosition(position);
      object.transform().SetLocalRotation(Quat(1.f, 0.f, 0.f, 0.f));
      object.transform().SetLocalScale({0.1f, 0.1f, 3.f});
      return Ref<GameObject>(object);
    };
    if (!steeringDirection) steeringDirection = marker("Steering Direction", {1.f, 2.f, 0.f});
    if (!velocityDirection) velocityDirection = marker("Velocity Direction", {-1.f, 2.f, 0.f});
    return;
  }
  // One wheel with a zero contact normal is enough to skip the helper for this step.
  for (const Tolv_WheelCollider* wheel : wheels_)
    if (wheel->groundHit().normal == Vec3(0.f)) return;

  const float forward = transform().InverseTransformDirection(rigid().velocity()).z;
  const float yaw = rigid().angularVelocity().y;
  // The factor converts radians to degrees. Clamping the forward speed fades the angle out near
  // standstill and flips its sign in reverse: a yaw of 0.5 at speed 1 or more gives about 28.6
  // degrees.
  state.velocityAngle = yaw * std::clamp(forward, -1.f, 1.f) * 57.29578f;

  Transform& velocityMarker = velocityDirection->transform();
  Transform& steeringMarker = steeringDirection->transform();
  const Quat velocityTarget = AngleAxis(std::clamp(state.velocityAngle / 3.f, -45.f, 45.f), Axis::up);
  // A physics step of 0.02 s moves the marker 0.4 of the way to its target; the clamp stops a long
  // step from overshooting.
  const float t = Mathf::Clamp01(Time::fixedDeltaTime() * 20.f);
  Quat from = velocityMarker.localRotation();
  // A quaternion and its negative are the same rotation, so flipping the sign makes the blend take
  // the shorter way round.
  if (glm::dot(from, velocityTarget) < 0.f) from = -from;
  velocityMarker.SetLocalRotation(glm::normalize(from * (1.f - t) + velocityTarget * t));
  steeringMarker.SetLocalRotation(AngleAxis(FL().wheelCollider().steerAngle(), Axis::up));

  const Quat s = steeringMarker.localRotation();
  const Quat v = velocityMarker.localRotation();
  // Both markers turn only about the up axis, so comparing their y parts shows which one points
  // further round.
  const float sign = s.y > v.y ? 1.f : -1.f;
  // The arc cosine gives half the angle, hence the factor 2. The min keeps rounding from pushing
  // its argument past 1, which would give NaN.
  const float angle = 2.f * std::acos(std::min(std::abs(glm::dot(s, v)), 1.f)) * Mathf::Rad2Deg;
  // The speed factor is at most 0.02, reached at a forward speed of 10, and it reverses the torque
  // when driving backwards.
  rigid().AddRelativeTorque(Axis::up * (aids.steerHelperAngularVelStrength * sign * angle *
                                        (std::clamp(forward, -10.f, 10.f) / 500.f)),
                            ForceMode::VelocityChange);

  const float heading = Heading(transform());
  // The limit also hides the wrap at north: going from 359.5 to 0.5 looks like a change of 359 and
  // is skipped. A turn of 2 degrees with strength 0.1 rotates the velocity by 0.1 degree.
  if (std::abs(state.oldRotationY - heading) < 10.f) {
    const float turn = (heading - state.oldRotationY) * aids.steerHelperLinearVelStrength * 0.5f;
    rigid().SetVelocity(AngleAxis(turn, Axis::up) * rigid().velocity());
  }
  // Stored even when the correction was skipped, so the next step compares against the current
  // heading instead of a stale one.
  state.oldRotationY = heading;
}

void Tolv_CarControllerV3::TractionHelper() {
  // Drift angle and yaw rate are refreshed before the loop because both front wheels' grip factors
  // are computed from them. CommandWheels picks the factors up later in the same step.
  state.driftAngle = DriftAngle(transform().forward(), transform().up(), rigid().velocity());
  state.yawRate = rigid().angularVelocity().y;
  for (std::size_t i = 0; i < frontGrip_.size(); ++i)
    frontGrip_[i] = TractionHelperFactor(aids.tractionHelperStrength, state.driftAngle,
                                         corners_[i]->wheelCollider().steerAngle(), state.yawRate);
}

void Tolv_CarControllerV3::StabilityCheck() {
  // The slips go in the order front left, front right, rear left, rear right.
  kb::StabilityCheck(aids, state,
                     {FL().groundHit().sidewaysSlip, FR().groundHit().sidewaysSlip, RL().groundHit().sidewaysSlip,
                      RR().groundHit().sidewaysSlip});
}

void Tolv_CarControllerV3::DriftTorque() {
  // Contact is judged by the rear-left wheel alone. Acceleration mode leaves out the body's
  // inertia, so the same steering and throttle turn a heavy and a light vehicle alike.
  if (RL().grounded())
    rigid().AddRelativeTorque(Axis::up * (inputs.steerInput * appliedGas()), ForceMode::Acceleration);
}

}  // namespace kb
