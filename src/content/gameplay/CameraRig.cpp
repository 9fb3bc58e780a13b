#include "content/gameplay/CameraRig.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "vehicle_ui/Tolv_Camera.h"
#include "vehicle_ui/Tolv_CinematicCamera.h"
#include "vehicle_ui/Tolv_FixedCamera.h"
#include "vehicle_ui/Tolv_HoodCamera.h"
#include "vehicle_ui/Tolv_ProtectCameraFromWallClip.h"
#include "vehicle_ui/Tolv_WheelCamera.h"

namespace kb::content {
namespace {

// Bus frame, m: +z forward, root on the ground midway along the 12 m body.
constexpr Vec3 kDriverEyes{-0.75f, 1.8f, 4.6f};  // a seated driver's eyes, behind the steering wheel
constexpr Vec3 kBesideFrontWheel{-1.75f, 0.85f, 1.6f};

// The chase view: the rig's root rides just above the roof behind the bus and the camera
// sits further back along the pivot's backward axis (so the wall-clip guard can pull it in
// past a wall): low enough that the bus is seen from behind rather than from above, with
// the road ahead over its roof.
constexpr float kChaseDistance = 8.f;
constexpr float kChaseHeight = 3.4f;
constexpr float kCameraBehindPivot = 6.f;
constexpr float kRoadsideEyes = 2.f;  // m above the road: a passer-by's camera on a tripod
// The orbit starts level with its pitch limit, so its lowest view still looks down on the bus.
constexpr float kOrbitLowestPitch = 12.f;

void Anchors(Scene& scene, GameObject& bus) {
  GameObject& hood = scene.CreateGameObject("Hood Camera", &bus.transform());
  hood.transform().SetLocalPosition(kDriverEyes);
  hood.AddComponent<Tolv_HoodCamera>();
  GameObject& wheel = scene.CreateGameObject("Wheel Camera", &bus.transform());
  wheel.transform().SetLocalPosition(kBesideFrontWheel);
  wheel.AddComponent<Tolv_WheelCamera>();
}

void SceneCameras(Scene& scene) {
  // Starts anywhere: the first visibility check of the roadside view moves it to the road ahead.
  scene.CreateGameObject("Roadside Camera").AddComponent<Tolv_FixedCamera>().viewHeight = kRoadsideEyes;
  GameObject& cinematic = scene.CreateGameObject("Cinematic Camera");
  GameObject& pivot = scene.CreateGameObject("Pivot", &cinematic.transform());
  // Hung at the bus's mid height and tipped down a little, so the view takes in the whole
  // front rather than skimming the road.
  pivot.transform().SetLocalPosition({0.f, 3.f, 0.f});
  pivot.transform().SetLocalEulerAngles({6.f, 0.f, 0.f});
  cinematic.AddComponent<Tolv_CinematicCamera>().pivot = &pivot;
  scene.CreateGameObject("Cinematic FOV", &pivot.transform()).AddComponent<Tolv_FOVForCinematicCamera>();
}

}  // namespace

GameObject& BuildCameraRig(Scene& scene, GameObject& bus) {
  Anchors(scene, bus);
  SceneCameras(scene);

  GameObject& root = scene.CreateGameObject("Vehicle Camera");
  GameObject& pivot = scene.CreateGameObject("Pivot", &root.transform());
  GameObject& camera = scene.CreateGameObject("MainCamera", &pivot.transform());
  camera.SetTag("MainCamera");
  camera.transform().SetLocalPosition({0.f, 0.f, -kCameraBehindPivot});
  auto& view = camera.AddComponent<Camera>();
  view.fieldOfView = 55.f;
  // Depth precision goes with the near plane: at 0.1 m the road's markings shimmered from
  // 150 m off. Nothing a view shows comes nearer than the steering wheel, 0.65 m from the
  // driver's eyes.
  view.nearClipPlane = 0.3f;
  view.farClipPlane = 1500.f;
  camera.AddComponent<AudioListener>();

  auto& rig = root.AddComponent<Tolv_Camera>();
  rig.pivot = &pivot;
  rig.TPSDistance = kChaseDistance;
  rig.TPSHeight = kChaseHeight;
  rig.useCinematicCameraMode = true;
  rig.useTopCameraMode = true;
  rig.useOrbitCameraMode = true;
  rig.minOrbitY = kOrbitLowestPitch;

  auto& guard = root.AddComponent<Tolv_ProtectCameraFromWallClip>();
  guard.sphereCastRadius = 0.3f;
  guard.closestDistance = 0.5f;
  guard.clipMoveTime = 0.05f;
  guard.returnTime = 0.4f;
  return root;
}

}  // namespace kb::content
