#pragma once
// The passenger route of the level being played, built into the gameplay scene: the bus's
// passenger parts, the level's stations and walkers, the route controller on the bus with
// its cameras, sounds and panels, and the route guide on the HUD.
namespace kb {
class GameObject;
class Scene;
class AudioSource;
}  // namespace kb

namespace kb::content {

struct CityBus;

struct RouteScreens {
  GameObject* gameplayPanel = nullptr;
  GameObject* completePanel = nullptr;
};

// `levelRoot` holds the level's stations and walkers; none for a level number outside 1..20.
void BuildPassengerRoute(Scene& scene, const CityBus& bus, GameObject* levelRoot, AudioSource& music,
                         const RouteScreens& screens);

}  // namespace kb::content
