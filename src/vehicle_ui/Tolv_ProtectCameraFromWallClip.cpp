/*
 * Pulls the camera in when something stands between it and its pivot. Each late update probes
 * backwards from the pivot, takes the nearest blocking hit and eases the camera along the pivot's
 * z axis to that distance. A box test comes first and often spares the sweep; FindHits then
 * chooses between a sphere sweep and a ray. Start records the camera's local offset as the longest
 * distance allowed, so the camera must be in its normal place by then. In the FPS, WHEEL and TOP
 * modes the camera sits at its local origin and nothing is probed.
 */
#include "vehicle_ui/Tolv_ProtectCameraFromWallClip.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle_ui/CameraEasing.h"
#include "vehicle_ui/Tolv_Camera.h"

namespace kb {

void Tolv_ProtectCameraFromWallClip::Start() {
  vehicleCameraRig = GetComponent<Tolv_Camera>();
  if (auto* view = GetComponentInChildren<Camera>(true)) clipCamera = &view->gameObject();
  if (vehicleCameraRig) clipPivot = vehicleCameraRig->pivot;
  originalDistance = glm::length(clipCamera->transform().localPosition());
  currentDistance = originalDistance;
}

// Triggers never block. A solid collider without a rigidbody does, and one with a rigidbody does
// unless the body carries dontClipTag.
bool Tolv_ProtectCameraFromWallClip::Blocks(const Collider& collider) const {
  if (collider.isTrigger()) return false;
  const Rigidbody* body = collider.attachedRigidbody();
  return !body || !body->CompareTag(dontClipTag);
}

void Tolv_ProtectCameraFromWallClip::FindHits(PhysicsWorld& physics, const Vec3& forward) {
  physics.OverlapSphere(probeRay.origin, sphereCastRadius, overlapping_);
  const bool startsInside =
      std::any_of(overlapping_.begin(), overlapping_.end(), [this](const Collider* c) { return c && Blocks(*c); });
  if (startsInside) {
    // A sweep starting inside an obstacle would not see it: probe with a ray instead.
    probeRay.origin += forward * sphereCastRadius;
    physics.RaycastAll(probeRay.origin, probeRay.direction, hits, originalDistance - sphereCastRadius);
  } else {
    physics.SphereCastAll(probeRay.origin, sphereCastRadius, probeRay.direction, hits,
                          originalDistance + sphereCastRadius);
  }
}

void Tolv_ProtectCameraFromWallClip::LateUpdate() {
  // Only the picture needs the camera clear of walls: where nothing draws the frames the
  // physics world is not asked.
  if (!vehicleCameraRig || !Engine::current().drawsFrames()) return;
  Transform& camera = clipCamera->transform();
  using Mode = Tolv_Camera::CameraMode;
  const Mode mode = vehicleCameraRig->cameraMode;
  if (mode == Mode::FPS || mode == Mode::WHEEL || mode == Mode::TOP) {
    camera.SetLocalPosition(Vec3(0.f));
    return;
  }

  const Transform& pivot = clipPivot->transform();
  const Vec3 forward = pivot.forward();
  float targetDistance = originalDistance;
  // The start sphere lies one radius ahead of the pivot, just touching it. With an original
  // distance of 6 and a radius of 0.5 the sweep travels 6.5, so its centre ends 6 behind the
  // pivot.
  probeRay.origin = pivot.position() + forward * sphereCastRadius;
  probeRay.direction = -forward;

  auto& physics = scene().Service<PhysicsWorld>();
  // Cheap test first: nothing that blocks near the whole probe (the sweep and the sphere it
  // starts from) means nothing to hit, and the costly queries are skipped.
  const Vec3 probeEnd = probeRay.origin + probeRay.direction * (originalDistance + sphereCastRadius);
  // The box is padded by the radius because the probe is a moving sphere, not a line; min and max
  // order the corners whichever way the probe points.
  const Vec3 reach(sphereCastRadius);
  if (!physics.AnyColliderInBox(glm::min(probeRay.origin, probeEnd) - reach, glm::max(probeRay.origin, probeEnd) + reach,
                                [this](const Collider& c) { return Blocks(c); })) {
    // The list lives on between frames, so without this the last frame's hits would still hold the
    // camera in.
    hits.clear();
  } else {
    FindHits(physics, forward);
  }
  std::sort(hits.begin(), hits.end(), hitComparer);

  bool hitSomething = false;
  float nearest = kInfinity;
  // An ignored hit does not end the search, so a tagged body close to the pivot cannot hide a wall
  // behind it.
  for (const RaycastHit& hit : hits) {
    if (hit.distance >= nearest || !hit.collider || !Blocks(*hit.collider)) continue;
    nearest = hit.distance;
    // Measured from the pivot, since hit.distance counts from the probe's origin: a hit at local z
    // -3 gives a target of 3.
    targetDistance = -pivot.InverseTransformPoint(hit.point).z;
    hitSomething = true;
  }
  protecting_ = hitSomething;

  // Moving in and moving back out have separate smoothing times.
  const float smoothing = currentDistance > targetDistance ? clipMoveTime : returnTime;
  currentDistance = camera::SmoothDamp(currentDistance, targetDistance, moveVelocity, smoothing, Time::deltaTime());
  // A hit nearer than closestDistance, or ahead of the pivot where the target is negative, still
  // leaves the camera at closestDistance. std::clamp needs that to be no greater than
  // originalDistance.
  currentDistance = std::clamp(currentDistance, closestDistance, originalDistance);
  camera.SetLocalPosition({0.f, 0.f, -currentDistance});
}

}  // namespace kb
