#include "content/BuildList.h"

namespace kb::content {

void BuildMenuScene(Scene& scene) { scene.CreateGameObject("Menu"); }

}  // namespace kb::content
