#pragma once
// On the camera rig's root: keeps walls and other obstacles from coming between the rig's
// pivot and the view camera, by sliding the camera along the pivot's backward axis up to
// the nearest obstacle a sphere swept from the pivot meets.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Camera.h"

namespace kb {

class PhysicsWorld;

class GameObject;
class Tolv_Camera;

// Orders cast hits nearest first.
struct HitDistanceComparer {
  bool operator()(const RaycastHit& a, const RaycastHit& b) const { return a.distance < b.distance; }
};

class Tolv_ProtectCameraFromWallClip : public Component {
 public:
  Ref<Tolv_Camera> vehicleCameraRig;
  float clipMoveTime = 0.f;       // s of smoothing when the camera must come closer
  float returnTime = 0.f;         // s of smoothing when it may move back out
  float sphereCastRadius = 0.1f;  // m
  bool visualiseInEditor = false;
  float closestDistance = 0.f;         // m: the nearest the camera comes to the pivot
  std::string dontClipTag = "Player";  // bodies with this tag never push the camera
  Ref<GameObject> clipCamera;
  Ref<GameObject> clipPivot;
  float originalDistance = 0.f;  // the camera's distance from the pivot as built
  float moveVelocity = 0.f;
  float currentDistance = 0.f;
  Ray probeRay;
  std::vector<RaycastHit> hits;
  HitDistanceComparer hitComparer;

  // An obstacle shortened the camera's distance this frame.
  bool protecting() const { return protecting_; }

  void Start() override;
  void LateUpdate() override;

 private:
  bool Blocks(const Collider& collider) const;
  // The overlap, then the sweep (or the ray from inside an obstacle) into `hits`.
  void FindHits(PhysicsWorld& physics, const Vec3& forward);

  bool protecting_ = false;
  std::vector<Collider*> overlapping_;  // kept: the probe runs every frame
};

}  // namespace kb
