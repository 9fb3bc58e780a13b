#pragma once
// Pieces of the gameplay scene, built by GameplayScene.cpp.
#include <memory>
#include <vector>

#include "content/vehicles/CityBus.h"
#include "platform/core/Ref.h"

namespace kb {
class GameObject;
class GamePlayManager;
class Material;
class Scene;
class Timer;
}  // namespace kb

namespace kb::content {

struct GameplayWorld {
  Ref<GameObject> city, offRoad;        // the two map roots, both shown as built
  std::vector<Ref<GameObject>> levels;  // 20 roots, each at its level's bus start pose
  std::shared_ptr<Material> citySky, offroadSky;
};

// The maps with their ground, the level roots, the sun and the two skies.
GameplayWorld BuildGameplayWorld(Scene& scene);

// The drivable bus tagged "Player" (content/vehicles/CityBus.h) and the camera rig following it
// (content/gameplay/CameraRig.h).
CityBus BuildPlayerBus(Scene& scene);

// The in-level screens on their canvas (built hidden: the manager switches it on), their
// button bindings, and the manager's and countdown's panel and widget references.
// Returns the canvas.
GameObject& BuildGameplayScreens(Scene& scene, GamePlayManager& manager, Timer& timer);

}  // namespace kb::content
