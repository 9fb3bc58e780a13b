#include "content/vehicles/CityBusMirrors.h"

#include <memory>
#include <string>

#include "platform/core/Transform.h"
#include "platform/model/Model.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "vehicle_ui/Tolv_Mirror.h"

namespace kb::content {
namespace {

// Each mirror looks back and a little outward, as a driver sets it: the bus's flank along
// the picture's inner edge and the lane beside it behind.
constexpr float kTurnedOut = 8.f;            // deg
constexpr float kMirrorFieldOfView = 38.f;   // deg, vertical: a convex coach mirror's wide view

std::shared_ptr<Material> Glass(const std::shared_ptr<Texture>& picture) {
  auto glass = std::make_shared<Material>("Mirror Picture", ShaderKind::Unlit);
  glass->mainTexture = picture;
  glass->useVertexColor = false;  // the model's baked shading would dim the reflection
  glass->receiveFog = false;      // the picture carries its own fog
  return glass;
}

}  // namespace

void AddCityBusMirrors(Scene& scene, Transform& body, Transform* model) {
  if (!model) return;
  for (int side = 0; side < 2; ++side) {
    Transform* glass = FindInChildren(*model, kCityBusMirrorGlass[side]);
    auto* pane = glass ? glass->gameObject().GetComponent<MeshRenderer>() : nullptr;
    if (!pane) continue;
    auto picture = std::make_shared<Texture>(std::string(kCityBusMirrorGlass[side]) + " Picture", kMirrorPictureWidth,
                                             kMirrorPictureHeight, Color::Black());
    picture->filter = TextureFilter::Linear;
    picture->wrap = TextureWrap::Clamp;
    pane->SetMaterial(Glass(picture));
    pane->castShadows = false;

    const float outward = side == 0 ? 1.f : -1.f;  // left mirror turns toward -x
    GameObject& eye = scene.CreateGameObject(side == 0 ? "Mirror Camera Left" : "Mirror Camera Right", &body);
    eye.transform().SetPosition(pane->bounds().center);
    eye.transform().SetLocalRotation(Euler(0.f, 180.f + outward * kTurnedOut, 0.f));
    auto& camera = eye.AddComponent<Camera>();
    camera.targetTexture = picture;
    camera.fieldOfView = kMirrorFieldOfView;
    camera.nearClipPlane = 0.3f;
    camera.farClipPlane = 300.f;
    camera.drawEveryNthFrame = kMirrorRefreshFrames;
    camera.drawFrameOffset = side;
    eye.AddComponent<Tolv_Mirror>();
  }
}

}  // namespace kb::content
