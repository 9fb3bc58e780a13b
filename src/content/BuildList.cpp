#include "content/BuildList.h"

#include "game_flow/SceneIndex.h"

namespace kb::content {

std::vector<SceneEntry> GameScenes() {
  std::vector<SceneEntry> scenes(3);
  scenes[kSplashScene] = {kSplashSceneName, BuildSplashScene};
  scenes[kMenuScene] = {kMenuSceneName, BuildMenuScene};
  scenes[kGameplayScene] = {kGameplaySceneName, BuildGameplayScene};
  return scenes;
}

}  // namespace kb::content
