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
#include "content/vehicles/CityBus.h"
#include "game_flow/MenuManager.h"
#include "game_flow/ProgressKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/model/Model.h"
#include "platform/nav/NavMeshArea.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Color.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Sky.h"

namespace kb::content {
namespace {

// The countryside is a square of this side on y = 0 east of the city (assets/maps/city.json),
// sharing the edge at x = 200 that level 10 drives across.
constexpr float kMapSize = 400.f;
constexpr Vec3 kOffroadCentre{400.f, 0.f, 0.f};
constexpr float kLinkRoadZ = 30.f;  // Main Avenue, the city road that runs on as the country track

// A deterministic scatter, so every run builds the same town.
float Hash(int a, int b) {
  const float v = std::sin(static_cast<float>(a) * 12.9898f + static_cast<float>(b) * 78.233f) * 43758.547f;
  return v - std::floor(v);
}

GameObject& Ground(Scene& scene, std::string name, Vec3 centre, Color color) {
  GameObject& root = scene.CreateGameObject(std::move(name));
  root.transform().SetPosition(centre);
  Solid(scene, "Ground", Meshes::Plane(kMapSize, 8), Paint(root.name() + "Ground", color, 0.1f), {0.f, 0.f, 0.f},
        {1.f, 1.f, 1.f}, &root.transform());
  // A slab under the surface carries the bus; past its edges the bus falls into the fail volume.
  GameObject& slab = scene.CreateGameObject("GroundCollider", &root.transform());
  slab.transform().SetLocalPosition({0.f, -0.5f, 0.f});
  slab.AddComponent<BoxCollider>().SetSize({kMapSize, 1.f, kMapSize});
  // Vehicles may drive anywhere on it that no building takes up.
  slab.AddComponent<NavMeshArea>();
  return root;
}

void Strip(Scene& scene, Transform& parent, const std::shared_ptr<Material>& material, Vec3 centre, Vec3 size) {
  Solid(scene, "Road", Meshes::Cube(), material, centre, size, &parent);
}

GameObject& BuildCountryside(Scene& scene) {
  GameObject& country = Ground(scene, "OffRoad", kOffroadCentre, Rgba8(104, 140, 70));
  Transform& root = country.transform();
  const auto dirt = Paint("Dirt", Rgba8(150, 118, 82), 0.05f);
  // Tracks in the map's own frame: x runs -200..200 here.
  const float tracksX[] = {-100.f, 50.f};  // world x 300 and 450
  const float tracksZ[] = {-150.f, 100.f};
  for (float x : tracksX) Strip(scene, root, dirt, {x, 0.02f, 0.f}, {10.f, 0.04f, kMapSize});
  for (float z : tracksZ) Strip(scene, root, dirt, {0.f, 0.021f, z}, {kMapSize, 0.04f, 10.f});
  Strip(scene, root, dirt, {0.f, 0.022f, kLinkRoadZ}, {kMapSize, 0.04f, 10.f});

  // Trees from the models, one of two kinds, each turned and sized by the scatter; boxed
  // lollipops only if the models are missing.
  const std::shared_ptr<const Model> kinds[] = {Models::TryLoad("models/street/tree_broadleaf"),
                                                Models::TryLoad("models/street/tree_conifer")};
  const auto trunk = Paint("Bark", Rgba8(96, 70, 48), 0.05f);
  const auto leaves = Paint("Leaves", Rgba8(58, 104, 52), 0.05f);
  const auto cylinder = Meshes::Cylinder(10), sphere = Meshes::Sphere(14, 10);
  for (int i = 0; i < 90; ++i) {
    const float x = -190.f + 380.f * Hash(i, 3), z = -190.f + 380.f * Hash(i, 11);
    auto nearTrack = [](float v, const float* tracks, int n) {
      for (int t = 0; t < n; ++t)
        if (std::abs(v - tracks[t]) < 12.f) return true;
      return false;
    };
    if (nearTrack(x, tracksX, 2) || nearTrack(z, tracksZ, 2) || std::abs(z - kLinkRoadZ) < 12.f) continue;
    const float h = 3.f + 4.f * Hash(i, 17);
    if (const auto& kind = kinds[Hash(i, 23) < 0.6f ? 0 : 1]) {
      Transform& tree = kind->Build(scene).transform();
      tree.SetParent(&root, false);
      tree.SetLocalPosition({x, 0.f, z});
      tree.SetLocalRotation(Euler(0.f, 360.f * Hash(i, 29), 0.f));
      tree.SetLocalScale(Vec3((h + 4.f) / 7.f));  // the models stand about 7 m
      continue;
    }
    Solid(scene, "Trunk", cylinder, trunk, {x, h * 0.5f, z}, {0.6f, h * 0.5f, 0.6f}, &root);
    Solid(scene, "Crown", sphere, leaves, {x, h + 1.6f, z}, {5.f, 4.6f, 5.f}, &root);
  }
  return country;
}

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
  GameObject& city = BuildCityMap(scene, *Resources::Load<MapData>(kCityMapAsset), "City");
  world.city = &city;
  world.offRoad = &BuildCountryside(scene);
  world.levels = BuildLevelRoots(scene);
  const int level = MenuManager::levelNumber;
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
