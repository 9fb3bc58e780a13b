#pragma once
// Optional on a vehicle: the chase distance and height the camera rig takes over when it
// binds to the vehicle, measured from the vehicle's size when `automatic` is set.
#include "platform/core/Component.h"

namespace kb {

class GameObject;

class Tolv_CameraConfig : public Component {
 public:
  bool automatic = true;
  float distance = 10.f;  // m
  float height = 5.f;     // m

  // Copies the distance and height onto the scene's camera rig.
  void SetCameraSettings();
  // The largest half-extent of the box around every mesh drawn on `object` and below it.
  static float MaxBoundsExtent(const GameObject& object);

  void Awake() override;
};

}  // namespace kb
