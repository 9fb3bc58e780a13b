#pragma once
// The cinematic view's rig: hangs about 10 m ahead of the vehicle, turning to face it. The
// camera rig parents its view to `pivot`, whose animated child sets `targetFOV`.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace kb {

class GameObject;
class Tolv_Camera;

class Tolv_CinematicCamera : public Component {
 public:
  Ref<GameObject> followTarget;
  Ref<Tolv_Camera> vehicleCameraRig;
  Ref<GameObject> pivot;  // made as a child named "Pivot" when the scene sets none
  Vec3 desiredPosition{0.f};
  float targetFOV = 60.f;

  void Awake() override;
  void Update() override;
};

// Drives its cinematic rig's field of view from the animated `FOV`.
class Tolv_FOVForCinematicCamera : public Component {
 public:
  Ref<Tolv_CinematicCamera> cinematicRig;
  float FOV = 30.f;

  void Awake() override;
  void Update() override;
};

}  // namespace kb
