/*
 * Advances the ad countdown at the start of each frame and builds an overlay in each loaded scene.
 */
#include "platform/services/HouseAdSystem.h"

#include "platform/core/Time.h"
#include "platform/services/AdMediation.h"
#include "platform/services/HouseAdView.h"

namespace kb {

void HouseAdSystem::BeginFrame() { AdMediation::Get().Tick(Time::unscaledDeltaTime()); }

void HouseAdSystem::SceneLoaded(Scene& scene) {
  Scene::BuildScope build(scene);
  HouseAdView::Build(scene);
}

}  // namespace kb
