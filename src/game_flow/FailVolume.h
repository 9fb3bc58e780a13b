#pragma once
// A trigger volume of a map (deep water, a ravine) that fails the level when the bus enters
// it, through the scene's GamePlayManager. Its collider is a trigger on the same object.
#include "platform/core/Component.h"

namespace kb {

class FailVolume final : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace kb
