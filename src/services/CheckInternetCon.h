#pragma once
// Shows the no-connection notice while the device has no network.
#include "platform/core/Component.h"

namespace kb {

class CheckInternetCon : public Component {
 public:
  Ref<GameObject> canvasCheckInternet;  // the no-connection notice

  void Update() override;
};

}  // namespace kb
