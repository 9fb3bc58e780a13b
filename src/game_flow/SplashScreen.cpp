#include "game_flow/SplashScreen.h"

#include "game_flow/SceneIndex.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/services/AdMediation.h"

namespace kb {

void SplashScreen::Awake() {
  // No question is put to the player: consent is recorded as granted on every pass.
  AdMediation& ads = AdMediation::Get();
  ads.SetUserConsent(true);
  ads.SetCCPAConsent(true);
  ads.Initialize();
}

void SplashScreen::Start() {
  StartSequence(FadeOut());
  StartSequence(LoadSceneDelayed(kMenuScene));
}

Sequence SplashScreen::FadeOut() {
  float alpha = 1.f;
  imageFade->color = {1.f, 1.f, 1.f, alpha};
  co_await NextFrame();
  for (;;) {
    alpha -= kFadePerSecond * Time::deltaTime();
    if (alpha < 0.f) co_return;  // the last colour set stays
    imageFade->color = {1.f, 1.f, 1.f, alpha};
    co_await NextFrame();
  }
}

Sequence SplashScreen::LoadSceneDelayed(int sceneNumb) {
  co_await Wait(kMenuDelaySeconds);
  SceneManager::LoadScene(sceneNumb);
}

}  // namespace kb
