#pragma once
// The splash: records advertising consent, initialises the advertising package, fades its
// white overlay away and hands over to the main menu three seconds after it starts.
#include "platform/core/Component.h"
#include "platform/ui/Image.h"

namespace kb {

class SplashScreen : public Component {
 public:
  Ref<Image> imageFade;  // overlay driven to white with falling opacity

  void Awake() override;
  void Start() override;

 private:
  static constexpr float kFadePerSecond = 0.5f;
  static constexpr float kMenuDelaySeconds = 3.f;

  Sequence FadeOut();
  Sequence LoadSceneDelayed(int sceneNumb);
};

}  // namespace kb
