#pragma once
// Crop: a plant of a crop field. The harvester (tagged "Harvester") driving into it plays
// the crop's own animation and takes it away a second later; nothing else touches it.
#include "platform/core/Component.h"

namespace kb {

class Crop final : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;

 private:
  Sequence Harvest();
  bool harvested_ = false;  // a harvester with several colliders cuts a crop once
};

}  // namespace kb
