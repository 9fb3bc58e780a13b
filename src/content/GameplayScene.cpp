#include "content/BuildList.h"

namespace kb::content {

void BuildGameplayScene(Scene& scene) { scene.CreateGameObject("Gameplay"); }

}  // namespace kb::content
