/*
 * Watches the vehicle from a standing spot: each late update aims at a smoothed point ahead of it
 * and sets the rig's field of view from the distance, while a timer spaces out the sight checks. A
 * blocked line or too great a distance makes ChangePosition search ahead of the vehicle for a new
 * spot. The check runs before distanceToCar is refreshed, so it judges the previous tracked
 * frame's distance.
 */
#include "vehicle_ui/Tolv_FixedCamera.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "vehicle/Tolv_CarControllerV3.h"
#include "vehicle_ui/Tolv_Camera.h"

namespace kb {

void Tolv_FixedCamera::Start() { FindRig(); }

bool Tolv_FixedCamera::FindRig() {
  if (!vehicleCameraRig) vehicleCameraRig = scene().FindObjectOfType<Tolv_Camera>();
  return static_cast<bool>(vehicleCameraRig);
}

void Tolv_FixedCamera::LateUpdate() {
  if (!canTrackNow) return;
  if (!vehicleCameraRig) {
    FindRig();
    return;
  }
  if (!currentCar) {
    currentCar = vehicleCameraRig->playerCar;
    return;
  }
  CheckVisibility();

  Transform& car = currentCar->transform();
  auto* controller = currentCar->GetComponent<Tolv_CarControllerV3>();
  const float speed = controller ? controller->state.speed : 0.f;
  const float dt = Time::deltaTime();
  // At speed 100 the aim point lies 5 m ahead; at rest it is the vehicle's own position.
  aimPoint = car.position() + car.forward() * (speed * 0.05f);
  smoothedAimPoint = glm::mix(smoothedAimPoint, aimPoint, Mathf::Clamp01(dt * 5.f));
  distanceToCar = glm::distance(transform().position(), car.position());

  // Close by the view opens wider than its far-range maximum, so the vehicle stays in frame.
  const float nearFov = distanceToCar > maxDistance / 10.f ? maximumFOV : 70.f;
  // With the default limits, 25 m gives Lerp(60, 20, 0.75) = 30 degrees and 4 m gives Lerp(70, 20,
  // 0.12) = 64.
  vehicleCameraRig->targetFieldOfView = Mathf::Lerp(nearFov, minimumFOV, distanceToCar * 1.5f / maxDistance);
  transform().LookAt(smoothedAimPoint);
  transform().Translate(car.forward() * (speed / -50.f * dt), Space::Self);
}

bool Tolv_FixedCamera::Blocks(const GameObject& hit) const {
  // The vehicle's own colliders, on it or on its children, must not count, since the rays start at
  // the vehicle.
  return &hit != &currentCar.get() && !hit.transform().IsChildOf(currentCar->transform());
}

Vec3 Tolv_FixedCamera::CarEyes() const { return currentCar->transform().position() + Axis::up * viewHeight; }

void Tolv_FixedCamera::CheckVisibility() {
  checkTimer += Time::deltaTime();
  if (checkTimer < updateInSeconds) return;
  checkTimer = 0.f;
  const Vec3 carPosition = CarEyes();
  const Vec3 ownPosition = transform().position();
  const Vec3 toCamera = ownPosition - carPosition;
  const float length = glm::length(toCamera);
  bool blocked = false;
  // At zero length there is no direction to normalise, and the line counts as clear.
  if (length > 0.f) {
    auto& physics = scene().Service<PhysicsWorld>();
    for (const RaycastHit& hit :
         physics.RaycastAll(carPosition, toCamera / length, length, Layers::kAll, QueryTriggers::Ignore))
      if (hit.collider && Blocks(hit.collider->gameObject())) blocked = true;
  }
  if (blocked || distanceToCar >= maxDistance) ChangePosition();
}

void Tolv_FixedCamera::ChangePosition() {
  Transform& car = currentCar->transform();
  // One draw serves twice: as the swing about the vehicle's up axis and, clamped, as a height in
  // metres. When no obstacle is hit, 12 swings 12 degrees and lifts 5 m, while -8 lifts nothing.
  const float angle = std::uniform_real_distribution<float>(-15.f, 15.f)(random_);
  const Vec3 direction = AngleAxis(angle, car.up()) * car.forward();
  const Vec3 carPosition = CarEyes();

  auto& physics = scene().Service<PhysicsWorld>();
  for (const RaycastHit& hit :
       physics.RaycastAll(carPosition, direction, maxDistance, Layers::kAll, QueryTriggers::Ignore)) {
    if (!hit.collider || !Blocks(hit.collider->gameObject())) continue;
    transform().SetPosition(hit.point);
    transform().LookAt(carPosition + Vec3(0.f, std::clamp(angle, 0.5f, 5.f), 0.f));
    // The camera now faces the vehicle, so moving along its own forward axis takes it 5 m off the
    // obstacle towards the vehicle; the LookAt has to come first.
    transform().Translate(Axis::forward * 5.f, Space::Self);
    return;
  }
  // By default this is 45 m out, short of the 50 m that would force another jump.
  transform().SetPosition(carPosition + Vec3(0.f, std::clamp(angle, 0.f, 5.f), 0.f) + direction * (maxDistance * 0.9f));
}

}  // namespace kb
