/*
 * Assembles the scene that the camera tests share: the sled with its optional anchors, the
 * standalone cameras, any extra content and last the rig. Everything is created within one load,
 * and a single frame follows, so a test starts with a rig that has already run once. Tests then
 * steer the sled by setting its velocity directly.
 */
#include "CameraScene.h"

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Colliders.h"
#include "vehicle_ui/Tolv_CinematicCamera.h"
#include "vehicle_ui/Tolv_FixedCamera.h"
#include "vehicle_ui/Tolv_HoodCamera.h"
#include "vehicle_ui/Tolv_WheelCamera.h"

namespace kb::testing {

CameraScene::CameraScene(CameraSceneOptions options) {
  if (options.drawn) fx.DrawFrames();
  fx.engine.AddSystem<InputSystem>();
  // Input is reached through static calls, so it is reset here to keep a key that an earlier test
  // left pressed from reaching this one.
  Input::Reset();
  fx.Load([&](Scene& scene) {
    sled = &scene.CreateGameObject("Sled");
    sled->SetTag("Player");
    sled->AddComponent<BoxCollider>().SetSize({2.f, 2.f, 4.f});
    body = &sled->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    if (options.hoodAnchor) {
      GameObject& hood = scene.CreateGameObject("Hood", &sled->transform());
      hood.transform().SetLocalPosition({0.f, 1.5f, 1.f});
      hood.AddComponent<Tolv_HoodCamera>();
    }
    if (options.wheelAnchor)
      scene.CreateGameObject("Wheel", &sled->transform()).AddComponent<Tolv_WheelCamera>();
    if (options.roadside) scene.CreateGameObject("Roadside").AddComponent<Tolv_FixedCamera>();
    if (options.cinematic) scene.CreateGameObject("Cinematic").AddComponent<Tolv_CinematicCamera>();
    if (options.extra) options.extra(scene);

    GameObject& root = scene.CreateGameObject("Rig");
    GameObject& pivot = scene.CreateGameObject("Pivot", &root.transform());
    GameObject& view = scene.CreateGameObject("View", &pivot.transform());
    view.transform().SetLocalPosition({0.f, 0.f, -options.cameraBehindPivot});
    view.AddComponent<Camera>();
    rig = &root.AddComponent<Tolv_Camera>();
    // Only the pivot is handed over. The view camera is not assigned here, yet viewTransform()
    // dereferences it, so it relies on the rig having found the camera below the pivot.
    rig->pivot = &pivot;
    if (options.wallClipGuard) guard = &root.AddComponent<Tolv_ProtectCameraFromWallClip>();
  });
  fx.Frames(1);
}

void CameraScene::Move(const Vec3& localVelocity) {
  // Velocity is set in world axes, so the sled's rotation is applied first. With a yaw of 90
  // degrees, {0, 0, 10} becomes {10, 0, 0}. The sled has to be turned before this call, not after
  // it.
  body->SetVelocity(sled->transform().rotation() * localVelocity);
}

}  // namespace kb::testing
