/*
 * Binds a camera rig to the object tagged "Player" and moves it through the selected view. Update
 * looks for the vehicle until both it and its body are found, then smooths the speed and eases the
 * field of view; LateUpdate uses that speed to pose the rig and set the next field-of-view target.
 * A view change passes through ApplyCameraMode, which prepares the parent, the lens and the view's
 * state before the per-frame methods take over. Collision leaves an offset, a rotation and a phase
 * that the chase view wears off over the following frames.
 */
#include "vehicle_ui/Tolv_Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/PointerEvents.h"
#include "vehicle/Tolv_CarControllerV3.h"
#include "vehicle/Tolv_Settings.h"
#include "vehicle_ui/CameraEasing.h"
#include "vehicle_ui/Tolv_CameraConfig.h"
#include "vehicle_ui/Tolv_CinematicCamera.h"
#include "vehicle_ui/Tolv_FixedCamera.h"
#include "vehicle_ui/Tolv_HoodCamera.h"
#include "vehicle_ui/Tolv_WheelCamera.h"

namespace kb {
namespace {

constexpr Quat kIdentity{1.f, 0.f, 0.f, 0.f};

void AttachTo(Transform& rig, Transform* parent) {
  rig.SetParent(parent, true);
  // A detached rig stays where it is; zeroing its local pose without a parent would send it to the
  // world origin.
  if (!parent) return;
  rig.SetLocalPosition(Vec3(0.f));
  rig.SetLocalRotation(kIdentity);
}

}  // namespace

void Tolv_Camera::Awake() {
  viewCamera = GetComponentInChildren<Camera>(true);
  // Read once at start-up, as the scale slow motion returns to.
  normalTimeScale = Time::timeScale();
  cameraMode = CameraMode::TPS;
  // A player's vehicle put away leaves the rig riding on it where it was, rather than
  // taking it along.
  vehicleDisabled_ = Tolv_CarControllerV3::OnTolvPlayerDisabled.Subscribe([this](Tolv_CarControllerV3* vehicle) {
    if (transform().IsChildOf(vehicle->transform())) transform().SetParent(nullptr);
  });
}

bool Tolv_Camera::Bound() const { return playerCar && playerBody; }

void Tolv_Camera::SetPlayerCar(GameObject* vehicle) {
  playerCar = vehicle;
  AcquireTarget();
}

void Tolv_Camera::AcquireTarget() {
  GameObject* car = scene().FindWithTag("Player");
  playerCar = car;
  // Without a tagged vehicle playerCar is now empty, so Bound fails and Update searches again next
  // frame.
  if (!car) return;
  if (auto* config = car->GetComponent<Tolv_CameraConfig>()) {
    TPSDistance = config->distance;
    TPSHeight = config->height;
  }
  cameraMode = CameraMode::TPS;
  // Runs before the new vehicle's anchors are looked up, which works because the chase view needs
  // none of them.
  ApplyCameraMode();

  playerBody = car->GetComponent<Rigidbody>();
  hoodCamera = car->GetComponentInChildren<Tolv_HoodCamera>();
  wheelCamera = car->GetComponentInChildren<Tolv_WheelCamera>();
  fixedCamera = scene().FindObjectOfType<Tolv_FixedCamera>();
  cinematicCamera = scene().FindObjectOfType<Tolv_CinematicCamera>();

  // The rig takes over the vehicle's heading here because the chase view does not turn at
  // standstill, and would otherwise keep an old heading until the vehicle moves.
  transform().SetPositionAndRotation(car->transform().position(),
                                     car->transform().rotation() * AngleAxis(10.f, Axis::right));
}

void Tolv_Camera::Update() {
  if (!Bound()) {
    AcquireTarget();
    return;
  }
  const float dt = Time::deltaTime();
  const Vec3 localVelocity = playerCar->transform().InverseTransformDirection(playerBody->velocity());
  // Velocity in the vehicle's own axes makes reversing negative; 3.6 turns m/s into km/h.
  forwardSpeed = Mathf::Lerp(forwardSpeed, localVelocity.z * 3.6f, dt * 3.f);
  if (impactPhase > 0.f) impactPhase -= dt * 5.f;
  viewCamera->fieldOfView = Mathf::Lerp(viewCamera->fieldOfView, targetFieldOfView, dt * 5.f);

  const Tolv_Settings& settings = Tolv_Settings::Instance().get();
  if (Input::GetKey(settings.slowMotionKB)) {
    Time::SetTimeScale(0.2f);
    slowMotion_ = true;
  } else if (slowMotion_) {
    // The flag limits the restore to one frame after the key is released, so a time scale set
    // elsewhere is not overwritten every frame.
    Time::SetTimeScale(normalTimeScale);
    slowMotion_ = false;
  }
}

void Tolv_Camera::LateUpdate() {
  if (!Bound() || !playerCar->activeInHierarchy()) return;
  switch (cameraMode) {
    case CameraMode::TPS: FollowThirdPerson(); break;
    case CameraMode::FIXED: ReleaseFixedCamera(); break;
    case CameraMode::CINEMATIC: ReleaseCinematicCamera(); break;
    case CameraMode::TOP: FollowTop(); break;
    case CameraMode::ORBIT: FollowOrbit(); break;
    case CameraMode::FPS:
    case CameraMode::WHEEL: break;  // the rig rides on its anchor
  }
  // Read after the pose step, so a newly chosen view that is posed per frame gets its first pose
  // in the next LateUpdate.
  if (Input::GetKeyDown(Tolv_Settings::Instance()->changeCameraKB)) ChangeCamera();
}

void Tolv_Camera::ChangeCamera() {
  // Count 0 (the chase view) is always there, so the search ends at the wrap at the latest.
  const auto available = [this](int count) {
    switch (count) {
      case 1: return useHoodCameraMode && hoodCamera;
      case 2: return useWheelCameraMode && wheelCamera;
      case 3: return useFixedCameraMode && fixedCamera;
      case 4: return useCinematicCameraMode && cinematicCamera;
      case 5: return useTopCameraMode;
      case 6: return useOrbitCameraMode;
      default: return true;
    }
  };
  do {
    modeSwitchCount += 1;
    // With only the hood and wheel views available, a search from 2 tries 3, 4, 5 and 6, then
    // wraps to 0, the chase view.
    if (modeSwitchCount >= 7) modeSwitchCount = 0;
  } while (!available(modeSwitchCount));
  // The count is also the enum value, so the order of CameraMode, the cases above and the limit of
  // 7 have to change together.
  cameraMode = static_cast<CameraMode>(modeSwitchCount);
  ApplyCameraMode();
}

// Only the presence of an anchor is checked, not the use flags, so a view left out of the key's
// cycle can still be selected here.
void Tolv_Camera::ChangeCamera(CameraMode mode) {
  // A view whose anchor or scene camera is missing falls back to the chase view rather
  // than parenting the rig to nothing.
  const bool missing = (mode == CameraMode::FPS && !hoodCamera) || (mode == CameraMode::WHEEL && !wheelCamera) ||
                       (mode == CameraMode::FIXED && !fixedCamera) ||
                       (mode == CameraMode::CINEMATIC && !cinematicCamera);
  cameraMode = missing ? CameraMode::TPS : mode;
  ApplyCameraMode();
}

// Also takes back the distance the top view puts on the pivot; without this the next view would
// start that far behind its rig.
void Tolv_Camera::ResetShake() {
  tiltAngle = 0.f;
  collisionOffset = Vec3(0.f);
  collisionRotation = kIdentity;
  pivot->transform().SetLocalPosition(collisionOffset);
  pivot->transform().SetLocalRotation(collisionRotation);
}

// Expects the anchor of cameraMode to exist: both ChangeCamera overloads check this beforehand,
// and AcquireTarget selects the chase view.
void Tolv_Camera::ApplyCameraMode() {
  // Tracking goes off on every change and on again only in the FIXED case, so leaving that view
  // needs no step of its own.
  if (fixedCamera) fixedCamera->canTrackNow = false;
  ResetShake();
  // The top view sets this every frame, so the other views need it cleared.
  viewCamera->orthographic = false;

  Transform& rig = transform();
  switch (cameraMode) {
    case CameraMode::TPS:
      AttachTo(rig, nullptr);
      targetFieldOfView = TPSMaximumFOV;
      break;
    case CameraMode::FPS:
      AttachTo(rig, &hoodCamera->transform());
      targetFieldOfView = hoodCameraFOV;
      hoodCamera->FixShake();
      break;
    case CameraMode::WHEEL:
      AttachTo(rig, &wheelCamera->transform());
      targetFieldOfView = wheelCameraFOV;
      break;
    case CameraMode::FIXED:
      AttachTo(rig, &fixedCamera->transform());
      targetFieldOfView = 60.f;
      fixedCamera->currentCar = playerCar;
      fixedCamera->canTrackNow = true;
      break;
    case CameraMode::CINEMATIC:
      AttachTo(rig, &cinematicCamera->pivot->transform());
      // A starting value: from the next LateUpdate the cinematic camera's own targetFOV replaces
      // it.
      targetFieldOfView = 30.f;
      cinematicCamera->followTarget = playerCar;
      break;
    case CameraMode::TOP: {
      AttachTo(rig, nullptr);
      targetFieldOfView = minimumOrtSize;
      const Transform& car = playerCar->transform();
      topTargetPosition = car.position() + car.forward() * topForwardOffset;
      rig.SetPosition(car.position());
      // Seeding the past values with the present ones keeps the first smoothing step from using
      // positions left over from an earlier top view.
      topPastCameraPosition = car.position();
      topPastTargetPosition = topTargetPosition;
      break;
    }
    case CameraMode::ORBIT:
      AttachTo(rig, nullptr);
      targetFieldOfView = orbitCameraFOV;
      // Zero angles open the orbit behind the vehicle along the world's forward axis, whatever its
      // heading.
      orbitYaw = orbitPitch = orbitYawTarget = orbitPitchTarget = 0.f;
      break;
  }
}

void Tolv_Camera::FollowThirdPerson() {
  const float dt = Time::deltaTime();
  const Transform& car = playerCar->transform();
  const float speed = std::abs(forwardSpeed);

  // The cosine swings the view by up to 5 degrees either way while impactPhase runs down, then
  // rests near +5: with the default limits, 75 km/h gives 55 + 5 = 60.
  targetFieldOfView = Mathf::Lerp(TPSMinimumFOV, TPSMaximumFOV, speed / 150.f) + 5.f * std::cos(impactPhase);

  // The roll leans into a slide only once the sideways speed reaches 1 m/s.
  const float sideways = car.InverseTransformDirection(playerBody->velocity()).x;
  const float side = std::trunc(std::clamp(-sideways, -1.f, 1.f));
  // Sliding at 10 m/s toward positive x gives side -1 and, with the default tilt of 15, a roll of
  // -3 degrees.
  tiltAngle = Mathf::Lerp(0.f, maximumTilt * side, std::abs(sideways) / 50.f);

  float wantedHeading = car.eulerAngles().y;
  const float wantedHeight = car.position().y + TPSHeight;
  // Turning speeds up with the vehicle: no turn at rest, a rate of 2.5 at 20 km/h. A parked
  // vehicle turned on the spot does not swing the view.
  TPSRotationDamping = Mathf::Lerp(0.f, 5.f, speed / 40.f);
  // The 10 km/h margin keeps a short roll backwards from flipping the view.
  if (forwardSpeed < -10.f) wantedHeading += 180.f;  // reversing: look at the vehicle's front

  Transform& rig = transform();
  const float heading = camera::LerpAngle(rig.eulerAngles().y, wantedHeading, TPSRotationDamping * dt);
  const float height = Mathf::Lerp(rig.position().y, wantedHeight, TPSHeightDamping * dt);

  // Only heading and height lag behind; the horizontal distance is exactly TPSDistance in every
  // frame.
  Vec3 position = car.position() - AngleAxis(heading, Axis::up) * Axis::forward * TPSDistance;
  position.y = height;
  rig.SetPosition(position);
  rig.LookAt(car.position() + Axis::up);
  // LookAt sets the whole rotation, so the roll has to be written after it.
  Vec3 angles = rig.eulerAngles();
  angles.z = std::clamp(tiltAngle, -10.f, 10.f);
  rig.SetEulerAngles(angles);

  collisionOffset = glm::mix(collisionOffset, Vec3(0.f), Mathf::Clamp01(dt * 5.f));
  if (dt != 0.f) collisionRotation = camera::Nlerp(collisionRotation, kIdentity, dt * 5.f);
  Transform& shake = pivot->transform();
  // The pivot eases toward an offset that is itself fading to zero, so a hit builds up over a few
  // frames and then dies away.
  shake.SetLocalPosition(glm::mix(shake.localPosition(), collisionOffset, Mathf::Clamp01(dt * 5.f)));
  shake.SetLocalRotation(camera::Nlerp(shake.localRotation(), collisionRotation, dt * 5.f));
}

void Tolv_Camera::Collision(const kb::Collision& collision) {
  if (!isActiveAndEnabled() || cameraMode != CameraMode::TPS || collision.contacts.empty()) return;
  const Vec3 normal = collision.contacts.front().normal;
  // Only the part of the impact across the rig's up axis shakes the view: bumps from below
  // (a kerb, a landing) leave it still.
  const Vec3 v = collision.relativeVelocity * (1.f - std::abs(glm::dot(transform().up(), normal)));
  const float strength = glm::length(v);
  // A contact straight along the up axis leaves nothing of v; returning here also avoids dividing
  // by zero below.
  if (strength <= 0.f) return;
  const float facing = std::abs(glm::dot(normal, v / strength));
  // The product is the speed into the surface: scraping along a wall at 20 m/s with facing 0.1
  // gives 2 and causes no shake.
  if (strength * facing < 5.f) return;

  const float impact = glm::length(collision.relativeVelocity);
  collisionVector = transform().InverseTransformDirection(v) / 30.f;
  // Offsets of successive hits add up, while the rotation below is replaced. A remaining speed of
  // 15 m/s makes a vector of length 0.5 and moves the offset by 2.5.
  collisionOffset -= collisionVector * 5.f;
  collisionRotation = Euler(-collisionVector.z * 50.f, -collisionVector.y * 50.f, -collisionVector.x * 50.f);
  targetFieldOfView = viewCamera->fieldOfView - std::clamp(impact, 0.f, 15.f);
  // Update takes off 5 per second, so an impact of 25 m/s gives phase 5 and about one second of
  // swing; from 50 m/s on it is two seconds.
  impactPhase = std::clamp(impact / 5.f, 0.f, 10.f);
}

void Tolv_Camera::FollowTop() {
  const Transform& car = playerCar->transform();
  const float speed = std::abs(forwardSpeed);
  topTargetPosition = car.position() + car.forward() * topForwardOffset;
  viewCamera->orthographic = useOrthoForTopCamera;
  // The aim point above has already used the old offset, so this one counts from the next frame.
  topForwardOffset = Mathf::Lerp(0.f, maximumZDistanceOffset, speed / 100.f);

  const float size = Mathf::Lerp(minimumOrtSize, maximumOrtSize, speed / 100.f);
  // One size feeds both the field of view and the orthographic size, so the view widens with speed
  // under either projection.
  targetFieldOfView = size;
  viewCamera->orthographicSize = size;

  Transform& rig = transform();
  // The floor of 0.5 keeps the rig closing in on a standing vehicle; a rate of zero would make
  // ApproachSmoothly return the present position.
  rig.SetPosition(ApproachSmoothly(topPastCameraPosition, topPastTargetPosition, topTargetPosition,
                                   std::max(0.5f, speed)));
  rig.SetRotation(Euler(topCameraAngle));
  topPastCameraPosition = rig.position();
  topPastTargetPosition = topTargetPosition;
  // The rig itself sits at the followed point, and moving the pivot back along the tilted axis
  // lifts the camera away from it.
  pivot->transform().SetLocalPosition({0.f, 0.f, -topCameraDistance});
}

// Follows a target assumed to move evenly during the frame, which makes the lag depend little on
// frame rate. Along one axis, with t = 1, a target going from 10 to 11 and the rig at 10, v is 1
// and the result is 11 - 1 + 0.37 x (0 + 1) = 10.37.
Vec3 Tolv_Camera::ApproachSmoothly(const Vec3& pastPosition, const Vec3& pastTarget, const Vec3& target,
                                   float speed) const {
  // A position of exactly zero counts as not yet set, and the rig then stays where it is.
  const Vec3 zero(0.f);
  const float t = Time::deltaTime() * speed;
  // A halted frame (time scale 0) has no step to take, and dividing by it would lose the view.
  if (!std::isfinite(speed) || t <= 0.f || pastPosition == zero || pastTarget == zero || target == zero)
    return transform().position();
  const Vec3 v = (target - pastTarget) / t;
  return target - v + std::exp(-t) * ((pastPosition - pastTarget) + v);
}

void Tolv_Camera::UpdateOrbitPose() {
  orbitRotation = Euler(orbitPitch, orbitYaw, 0.f);
  // Stepping back along the orbit's own forward axis keeps the view facing the vehicle's origin at
  // any angle.
  orbitPosition = orbitRotation * Vec3(0.f, 0.f, -TPSDistance) + playerCar->transform().position();
}

void Tolv_Camera::FollowOrbit() {
  const float dt = Time::deltaTime();
  if (!useOnlyWhenHold) {
    const float yawStep = Input::GetAxis("Mouse X") * orbitXSpeed * 10.f * dt;
    const float pitchStep = Input::GetAxis("Mouse Y") * orbitYSpeed * 10.f * dt;
    if (useSmoothOrbit) {
      orbitYawTarget += yawStep;
      // The target itself is clamped, so pushing on past the limit builds up no surplus that has
      // to be undone before the view turns back.
      orbitPitchTarget = std::clamp(orbitPitchTarget - pitchStep, minOrbitY, maxOrbitY);
      orbitYaw = Mathf::Lerp(orbitYaw, orbitYawTarget, dt * 10.f);
      orbitPitch = Mathf::Lerp(orbitPitch, orbitPitchTarget, dt * 10.f);
    } else {
      orbitYaw += yawStep;
      orbitPitch -= pitchStep;
    }
  }
  // Bounds the unsmoothed branch too, which adds its step without a limit.
  orbitPitch = std::clamp(orbitPitch, minOrbitY, maxOrbitY);
  UpdateOrbitPose();
  transform().SetPositionAndRotation(orbitPosition, orbitRotation);
}

void Tolv_Camera::OnDrag(const PointerEventData& event) {
  // A drag delta is already a distance, so it is not scaled by frame time: 100 units at the
  // default speed turn the orbit by 20 degrees.
  orbitYaw += orbitXSpeed * event.delta.x * 0.02f;
  orbitPitch = std::clamp(orbitPitch - orbitYSpeed * event.delta.y * 0.02f, minOrbitY, maxOrbitY);
  // Without a vehicle the angles are still kept, but the pose needs its position.
  if (playerCar) UpdateOrbitPose();
}

void Tolv_Camera::ReleaseFixedCamera() {
  // Freed from its parent, the camera is no longer carried along by it; the rig stays attached
  // underneath. Once detached, later frames do nothing here.
  if (fixedCamera && fixedCamera->transform().parent()) fixedCamera->transform().SetParent(nullptr, true);
}

void Tolv_Camera::ReleaseCinematicCamera() {
  if (!cinematicCamera) return;
  if (cinematicCamera->transform().parent()) cinematicCamera->transform().SetParent(nullptr, true);
  // Copied every frame, so a zoom changed on the cinematic camera reaches the view through
  // Update's easing.
  targetFieldOfView = cinematicCamera->targetFOV;
}

}  // namespace kb
