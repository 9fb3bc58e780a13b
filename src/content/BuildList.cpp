/*
 * Fills the scene table by index constant, so each name and build function lands in its slot
 * whatever order the statements take.
 */
#include "content/BuildList.h"

#include "game_flow/SceneIndex.h"

namespace kb::content {

std::vector<SceneEntry> GameScenes() {
  std::vector<SceneEntry> scenes(4);
  scenes[kSplashScene] = {kSplashSceneName, BuildSplashScene};
  scenes[kMenuScene] = {kMenuSceneName, BuildMenuScene};
  scenes[kGameplayScene] = {kGameplaySceneName, BuildGameplayScene};
  scenes[kLoadingScene] = {kLoadingSceneName, BuildLoadingScene};
  return scenes;
}

}  // namespace kb::content
