#pragma once
// The game's build list: index 0 the splash, 1 the menu, 2 the gameplay scene, 3 the loading card.
#include <vector>

#include "platform/core/Engine.h"

namespace kb::content {

std::vector<SceneEntry> GameScenes();

void BuildSplashScene(Scene& scene);
void BuildMenuScene(Scene& scene);
void BuildGameplayScene(Scene& scene);
void BuildLoadingScene(Scene& scene);

}  // namespace kb::content
