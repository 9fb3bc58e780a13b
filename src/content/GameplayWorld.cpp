#include <fmt/format.h>

#include <cmath>

#include "content/BusModel.h"
#include "content/GameplayParts.h"
#include "content/LevelStarts.h"
#include "content/Shapes.h"
#include "content/gameplay/CameraRig.h"
#include "content/levels/LevelPlan.h"
#include "content/maps/CityDusk.h"
#include "content/maps/CityMap.h"
#include "content/maps/MapData.h"
#include "content/maps/OffroadScene.h"
#include "content/vehicles/CityBus.h"
#include "game_flow/MenuManager.h"
#include "game_flow/ProgressKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshArea.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Color.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Sky.h"

namespace kb::content {
namespace {

std::vector<Ref<GameObject>> BuildLevelRoots(Scene& scene) {
  GameObject& parent = scene.CreateGameObject("Levels");
  const std::vector<LevelStart>& starts = Resources::Load<LevelStarts>("levels/LevelStarts")->starts;
  std::vector<Ref<GameObject>> roots;
  for (int level = 1; level <= ProgressKeys::kLastLevel; ++level) {
    GameObject& root = scene.CreateGameObject(fmt::format("Level_{}", level), &parent.transform());
    if (level <= static_cast<int>(starts.size())) {
      const LevelStart& start = starts[static_cast<std::size_t>(level - 1)];
      root.transform().SetPosition({start.position[0], start.position[1], start.position[2]});
      root.transform().SetRotation(Euler(0.f, start.heading, 0.f));
    }
    roots.emplace_back(&root);
  }
  // An empty table is a fault too: every level would start at the origin.
  if (starts.size() != roots.size())
    Log::Error("levels/LevelStarts has {} start poses for {} levels: add one per level (a level without one "
               "starts at the origin)",
               starts.size(), roots.size());
  return roots;
}

}  // namespace

GameplayWorld BuildGameplayWorld(Scene& scene) {
  GameObject& sun = Sun(scene, {50.f, -40.f, 0.f}, 1.1f, Rgba8(255, 246, 230));
  // Distance haze into the sky's horizon hides where the map ends.
  Environment& environment = RenderSettings::environment();
  environment.fog = true;
  environment.fogStart = 60.f;
  environment.fogEnd = 420.f;

  GameplayWorld world;
  const int level = MenuManager::levelNumber;
  // The level's set-up switches off the map it does not play on (GamePlayManager::Start: the
  // city from level 11, the off-road map below level 10), and it is never shown again.
  const auto look = [](bool shown) { return shown ? BuildingLook::Drawn : BuildingLook::Hidden; };
  StartOffroadTerrain();  // made while the city is built
  GameObject& city = BuildCityMap(scene, *Resources::Load<MapData>(kCityMapAsset), "City",
                                  level == ProgressKeys::kLastCityLevel, look(level <= ProgressKeys::kLastCityLevel));
  world.city = &city;
  world.offRoad = &BuildOffroad(scene, look(level >= ProgressKeys::kLastCityLevel));
  world.levels = BuildLevelRoots(scene);
  const LevelPlan* plan = level <= ProgressKeys::kLastCityLevel ? PlanOf(level) : nullptr;
  world.citySky = plan && plan->dusk ? MakeDusk(city, sun) : Skies::City();
  world.offroadSky = Skies::Offroad();
  // The AI drivers' routes over both maps, ready when the scene starts.
  scene.CreateGameObject("NavMesh").AddComponent<NavMeshSurface>();
  return world;
}

CityBus BuildPlayerBus(Scene& scene) {
  // The drivable bus, in the colour chosen in the menu (the passenger route repaints it itself).
  // Built at its level's start pose, so it never wakes inside a building before the level
  // session moves it there.
  Vec3 at{0.f};
  float heading = 0.f;
  const auto& starts = Resources::Load<LevelStarts>("levels/LevelStarts")->starts;
  if (const int level = MenuManager::levelNumber; level >= 1 && level <= static_cast<int>(starts.size())) {
    const LevelStart& start = starts[static_cast<std::size_t>(level - 1)];
    at = {start.position[0], start.position[1], start.position[2]};
    heading = start.heading;
  }
  const CityBus bus = BuildCityBus(scene, at, heading, BusPaint(MenuManager::carSelected));
  BuildCameraRig(scene, *bus.root);
  return bus;
}

}  // namespace kb::content
