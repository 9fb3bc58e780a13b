#pragma once
// A headless scene for the camera views: a "sled" tagged "Player" (a gravity-free box body
// that keeps whatever velocity a test gives it, so speeds are exact) and a camera rig built
// the way the gameplay scene builds one, with the rig's own defaults.
#include <functional>

#include "kb_testing/EngineFixture.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "vehicle_ui/Tolv_Camera.h"
#include "vehicle_ui/Tolv_ProtectCameraFromWallClip.h"

namespace kb::testing {

struct CameraSceneOptions {
  bool hoodAnchor = true, wheelAnchor = true, roadside = true, cinematic = true;
  bool wallClipGuard = false;
  bool drawn = false;  // the engine counts as drawing its frames (the guard works only then)
  float cameraBehindPivot = 0.f;  // m, the view camera's distance behind the pivot
  // Runs inside the scene build, after the sled and before the rig: extra content.
  std::function<void(Scene&)> extra = nullptr;
};

class CameraScene {
 public:
  explicit CameraScene(CameraSceneOptions options = {});

  // Sets the sled moving at `velocity` m/s in its own axes (+z forward).
  void Move(const Vec3& localVelocity);
  void Frames(int count) { fx.Frames(count); }
  void Seconds(double seconds) { fx.Seconds(seconds); }
  Transform& rigRoot() { return rig->transform(); }
  Transform& viewTransform() { return rig->viewCamera->transform(); }

  EngineFixture fx{1.f / 60.f};
  GameObject* sled = nullptr;
  Rigidbody* body = nullptr;
  Tolv_Camera* rig = nullptr;
  Tolv_ProtectCameraFromWallClip* guard = nullptr;
};

}  // namespace kb::testing
