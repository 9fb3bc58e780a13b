#pragma once
// Tolv_ShadowRotConst: keeps a projected shadow pointing straight down and turned with the
// vehicle's heading, so the shadow follows the vehicle round corners but does not tip with
// its pitch or roll on kerbs and slopes.
#include "platform/core/Component.h"

namespace kb {

class Transform;

class Tolv_ShadowRotConst : public Component {
 public:
  void Start() override;
  void Update() override;

 private:
  Transform* vehicleRoot_ = nullptr;  // the controller's object, which outlives its shadow
};

}  // namespace kb
