#pragma once
// SignalLamps: the lamps of one junction's traffic lights, lit to match its TrafficSignal.
// Each head's red, amber and green lens swaps between the model's dark lens and a glowing
// one shared by every light in the city, so a change of aspect costs a few pointer swaps
// and lit lamps still batch together.
#include <array>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace kb {
class Material;
class MeshRenderer;
class TrafficSignal;
}  // namespace kb

namespace kb::content {

class SignalLamps final : public Component {
 public:
  // A head's lenses in the order of SignalAspect: green, amber, red.
  struct Head {
    int group = 0;
    std::array<Ref<MeshRenderer>, 3> lenses;
  };
  Ref<TrafficSignal> signal;
  std::vector<Head> heads;
  std::array<std::shared_ptr<Material>, 3> dark, lit;  // per aspect, as the lenses

  void Update() override;

 private:
  std::array<int, 2> shown_{-1, -1};  // the aspect each group's lamps show; -1 none yet
};

}  // namespace kb::content
