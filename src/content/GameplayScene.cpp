#include "content/BuildList.h"
#include "content/vehicles/DrivingGround.h"

namespace kb::content {

void BuildGameplayScene(Scene& scene) {
  scene.CreateGameObject("Gameplay");
  BuildDrivingGround(scene);
}

}  // namespace kb::content
