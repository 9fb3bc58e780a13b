#include "content/BuildList.h"

namespace kb::content {

void BuildSplashScene(Scene& scene) { scene.CreateGameObject("Splash"); }

}  // namespace kb::content
