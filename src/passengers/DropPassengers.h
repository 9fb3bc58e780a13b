#pragma once
// A drop-off volume: its object vanishes once a walker walks into it. It sits on a seated
// figure, so the figure goes as its walker reappears at the seat on the way out.
#include "platform/core/Component.h"

namespace kb {

class DropPassengers : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace kb
