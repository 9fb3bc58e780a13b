/*
 * Asks for the gameplay scene on each update it gets.
 */
#include "game_flow/LevelLoader.h"

#include "game_flow/SceneIndex.h"
#include "platform/core/Engine.h"

namespace kb {

void LevelLoader::Update() { SceneManager::LoadScene(kGameplayScene); }

}  // namespace kb
