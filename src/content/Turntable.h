#pragma once
// Turns its object slowly about the vertical: the menu's display stand.
#include "platform/core/Component.h"

namespace kb::content {

class Turntable : public Component {
 public:
  float degreesPerSecond = 14.f;

  void Update() override;
};

}  // namespace kb::content
