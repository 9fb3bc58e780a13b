/*
 * Eases the rig's rotation towards the opposite of the vehicle's heading, then derives its
 * position from that eased rotation, so in a turn it swings round the vehicle. The vehicle comes
 * from the camera rig, which is looked up a frame earlier, and nothing moves until both are known.
 * The second class copies its FOV up to the cinematic rig.
 */
#include "vehicle_ui/Tolv_CinematicCamera.h"

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "vehicle_ui/Tolv_Camera.h"

namespace kb {

void Tolv_CinematicCamera::Awake() {
  if (pivot) return;
  GameObject& made = scene().CreateGameObject("Pivot", &transform());
  made.transform().SetLocalPosition(Vec3(0.f));
  made.transform().SetLocalRotation(Quat(1.f, 0.f, 0.f, 0.f));
  pivot = &made;
}

void Tolv_CinematicCamera::Update() {
  if (!vehicleCameraRig) {
    vehicleCameraRig = scene().FindObjectOfType<Tolv_Camera>();
    return;
  }
  if (!followTarget) {
    followTarget = vehicleCameraRig->playerCar;
    return;
  }
  Transform& target = followTarget->transform();
  const Vec3 angles = transform().eulerAngles();
  const Quat facing = Euler(angles.x, target.eulerAngles().y + 180.f, angles.z);
  // A 0.02 s frame covers 6% of the remaining turn; the clamp stops a very long frame from turning
  // past the target.
  const Quat turned = glm::slerp(transform().rotation(), facing, Mathf::Clamp01(Time::deltaTime() * 3.f));
  transform().SetRotation(turned);
  desiredPosition = target.position() - (turned * Axis::forward) * 10.f;
  transform().SetPosition(desiredPosition);
}

void Tolv_FOVForCinematicCamera::Awake() {
  cinematicRig = GetComponentInParent<Tolv_CinematicCamera>();
}

void Tolv_FOVForCinematicCamera::Update() {
  if (cinematicRig) cinematicRig->targetFOV = FOV;
}

}  // namespace kb
