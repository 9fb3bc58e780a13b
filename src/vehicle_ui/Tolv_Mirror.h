#pragma once
// Tolv_Mirror: a rear-view mirror's camera on a vehicle. Its projection is flipped left to
// right, as a mirror shows the road behind, and it draws only while the vehicle is under
// the player's control. A mirror on no vehicle keeps its camera as the scene set it.
#include "platform/core/Component.h"

namespace kb {

class Camera;
class Tolv_CarControllerV3;

class Tolv_Mirror : public Component {
 public:
  Camera* mirrorCamera = nullptr;            // on this object, taken in the first frame
  Tolv_CarControllerV3* carController = nullptr;  // the vehicle above, which outlives its mirrors

  void Update() override;

 private:
  void SetUp();
  bool setUp_ = false;
};

}  // namespace kb
