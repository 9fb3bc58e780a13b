#pragma once
// Crosses out the music button's note while the gameplay music is switched off.
#include "platform/core/Component.h"

namespace kb::content {

class MusicIcon : public Component {
 public:
  Ref<GameObject> crossOut;

  void Update() override;
};

}  // namespace kb::content
