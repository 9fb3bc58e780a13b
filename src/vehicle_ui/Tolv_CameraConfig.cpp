/*
 * Sizes the chase view from the vehicle: on waking it joins the bounds of the vehicle's renderers
 * and derives a distance and a height from them, and SetCameraSettings later writes both to the
 * camera rig found in the scene, if there is one.
 */
#include "vehicle_ui/Tolv_CameraConfig.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "vehicle_ui/Tolv_Camera.h"

namespace kb {

void Tolv_CameraConfig::Awake() {
  if (!automatic) return;
  // Measured unrotated, so a vehicle placed at an angle gets the same view as one placed
  // straight.
  const Quat rotation = transform().rotation();
  transform().SetRotation(Quat(1.f, 0.f, 0.f, 0.f));
  const float extent = MaxBoundsExtent(gameObject());
  // A largest half-extent of 2.5 m gives a distance of 3 m and a height of 1.25 m; below 2 m the
  // height rests on its 1 m floor.
  distance = extent * 1.2f;
  height = std::max(extent * 0.5f, 1.f);
  transform().SetRotation(rotation);
}

void Tolv_CameraConfig::SetCameraSettings() {
  if (auto* rig = scene().FindObjectOfType<Tolv_Camera>()) {
    rig->TPSDistance = distance;
    rig->TPSHeight = height;
  }
}

float Tolv_CameraConfig::MaxBoundsExtent(const GameObject& object) {
  bool any = false;
  Bounds combined;
  for (const MeshRenderer* renderer : object.GetComponentsInChildren<MeshRenderer>(true)) {
    const Bounds box = renderer->bounds();
    if (box.extents == glm::vec3(0.f)) continue;  // no mesh to draw
    if (any) {
      combined.Encapsulate(box);
    } else {
      combined = box;
      any = true;
    }
  }
  return std::max({combined.extents.x, combined.extents.y, combined.extents.z});
}

}  // namespace kb
