#pragma once
// The loading panel's bar: empty when the panel opens, full after `seconds` of game time,
// the same clock the menu waits on before it loads the level.
#include "platform/core/Component.h"
#include "platform/ui/Image.h"

namespace kb::content {

class LoadingBar : public Component {
 public:
  Ref<Image> fill;        // a filled image
  float seconds = 3.f;    // time to fill

  void OnEnable() override;
  void Update() override;
};

}  // namespace kb::content
