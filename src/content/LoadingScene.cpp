#include <fmt/format.h>

#include "content/BuildList.h"
#include "content/LoadingCard.h"
#include "game_flow/LevelLoader.h"
#include "game_flow/MenuManager.h"
#include "platform/ui/UiFactory.h"

namespace kb::content {

void BuildLoadingScene(Scene& scene) {
  GameObject& canvas = ui::CreateCanvas(scene, "LoadingCanvas");
  // The card as the menu leaves it when the level's build begins: the bar full.
  const LoadingScreen card = BuildLoadingCard(canvas, 0.f);
  card.title->text = fmt::format("LEVEL {}", MenuManager::levelNumber);
  card.panel->SetActive(true);
  scene.CreateGameObject("LevelLoader").AddComponent<LevelLoader>();
}

}  // namespace kb::content
