#pragma once
// The camera rig that follows the player's vehicle through its seven views.
//
// Set up in the scene: this component on the rig's root, `pivot` a child of the root, the
// view camera somewhere under the root (normally under the pivot). The root carries the
// view's position and heading, the pivot the impact shake (and the top view's distance),
// and the wall-clip guard slides the camera along the pivot's backward axis.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "session/Session.h"

namespace kb {

class Camera;
class GameObject;
class Rigidbody;
class Tolv_CarControllerV3;
class Tolv_CinematicCamera;
class Tolv_FixedCamera;
class Tolv_HoodCamera;
class Tolv_WheelCamera;
struct Collision;
struct PointerEventData;

class Tolv_Camera : public Component {
 public:
  enum class CameraMode { TPS, FPS, WHEEL, FIXED, CINEMATIC, TOP, ORBIT };

  // The interior view is selected: toggled by the touch controls' camera button, cleared by
  // the station cut-scenes, read by the touch controls and the passenger route. The rig
  // itself does not read it.
  static inline bool& useInteriorCamera = Session::Current().useInteriorCamera;

  Ref<GameObject> playerCar;
  Ref<Rigidbody> playerBody;
  Ref<Camera> viewCamera;
  Ref<GameObject> pivot;
  CameraMode cameraMode = CameraMode::TPS;

  // Which optional views the change-camera key cycles through.
  bool useTopCameraMode = false;
  bool useHoodCameraMode = true;
  bool useWheelCameraMode = true;
  bool useFixedCameraMode = true;
  bool useOrbitCameraMode = false;
  bool useCinematicCameraMode = false;

  bool useOrthoForTopCamera = true;
  Vec3 topCameraAngle{45.f, 45.f, 0.f};  // world rotation of the top view, degrees
  float topForwardOffset = 0.f;          // how far ahead of the vehicle the top view aims
  float maximumZDistanceOffset = 10.f;   // that offset at 100 km/h and above
  float topCameraDistance = 100.f;       // pivot distance behind the rig in the top view
  Vec3 topTargetPosition{0.f}, topPastCameraPosition{0.f}, topPastTargetPosition{0.f};

  float TPSDistance = 6.f;  // m behind the vehicle (also the orbit radius)
  float TPSHeight = 1.5f;   // m above the vehicle's origin
  float TPSHeightDamping = 5.f;
  float TPSRotationDamping = 3.f;  // recomputed from speed every chase step

  float targetFieldOfView = 60.f;  // what the view's field of view (or top size) eases to
  float TPSMinimumFOV = 50.f;      // chase view at rest
  float TPSMaximumFOV = 60.f;      // chase view at 150 km/h
  float hoodCameraFOV = 65.f;
  float wheelCameraFOV = 60.f;
  float minimumOrtSize = 10.f;  // top view at rest
  float maximumOrtSize = 20.f;  // top view at 100 km/h
  float orbitCameraFOV = 50.f;

  float maximumTilt = 15.f;  // chase roll at 50 m/s sideways, degrees
  float tiltAngle = 0.f;

  int modeSwitchCount = 0;  // position in the view cycle

  Ref<Tolv_HoodCamera> hoodCamera;
  Ref<Tolv_WheelCamera> wheelCamera;
  Ref<Tolv_FixedCamera> fixedCamera;
  Ref<Tolv_CinematicCamera> cinematicCamera;

  float forwardSpeed = 0.f;  // km/h, smoothed
  Vec3 collisionVector{0.f};
  Vec3 collisionOffset{0.f};
  Quat collisionRotation{1.f, 0.f, 0.f, 0.f};
  float impactPhase = 0.f;  // 0..10, decays after a hard impact

  float orbitYaw = 0.f, orbitPitch = 0.f;
  float orbitYawTarget = 0.f, orbitPitchTarget = 0.f;
  bool useSmoothOrbit = false;
  bool useOnlyWhenHold = false;  // the orbit follows drags only, not the pointer axes
  float minOrbitY = -20.f, maxOrbitY = 80.f;
  float orbitXSpeed = 10.f, orbitYSpeed = 10.f;
  Vec3 orbitPosition{0.f};
  Quat orbitRotation{1.f, 0.f, 0.f, 0.f};

  float normalTimeScale = 1.f;

  // The argument is only a hint: the rig always binds to the object tagged "Player".
  void SetPlayerCar(GameObject* vehicle);
  GameObject* _playerCar() const { return playerCar.getOrNull(); }

  // Next view in the cycle, skipping the ones switched off or missing in the scene.
  void ChangeCamera();
  // Straight to `mode`, without touching the cycle.
  void ChangeCamera(CameraMode mode);
  // Impact shake, from the player vehicle's collision handling.
  void Collision(const kb::Collision& collision);
  // Pointer-drag orbit input.
  void OnDrag(const PointerEventData& event);

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  bool Bound() const;
  void AcquireTarget();
  void ApplyCameraMode();
  void FollowThirdPerson();
  void FollowTop();
  void FollowOrbit();
  void ReleaseFixedCamera();
  void ReleaseCinematicCamera();
  void UpdateOrbitPose();
  void ResetShake();
  Vec3 ApproachSmoothly(const Vec3& pastPosition, const Vec3& pastTarget, const Vec3& target, float speed) const;

  bool slowMotion_ = false;
  Event<Tolv_CarControllerV3*>::Subscription vehicleDisabled_;
};

}  // namespace kb
