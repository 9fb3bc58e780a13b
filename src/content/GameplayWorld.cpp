#include <fmt/format.h>

#include <cmath>

#include "content/BusModel.h"
#include "content/GameplayParts.h"
#include "content/LevelStarts.h"
#include "content/Shapes.h"
#include "content/gameplay/CameraRig.h"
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

// The city is a square of this side on y = 0 centred on the origin; the off-road map
// (content/maps) lies east of it from x = 200, where level 10's road runs on as the link road.
constexpr float kMapSize = 400.f;
constexpr Vec3 kCityCentre{0.f, 0.f, 0.f};
constexpr float kRoadWidth = 14.f;
constexpr float kCityRoads[] = {-150.f, -60.f, 30.f, 120.f};  // both ways: x of the north-south roads, z of the others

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

GameObject& BuildCity(Scene& scene) {
  GameObject& city = Ground(scene, "City", kCityCentre, Rgba8(96, 128, 80));
  Transform& root = city.transform();
  const auto asphalt = Paint("Asphalt", Rgba8(58, 60, 66), 0.15f);
  const auto line = Paint("RoadLine", Rgba8(236, 236, 228), 0.1f);
  const auto pavement = Paint("Pavement", Rgba8(150, 150, 146), 0.1f);
  const float half = kMapSize * 0.5f;
  for (float at : kCityRoads) {
    Strip(scene, root, asphalt, {at, 0.02f, 0.f}, {kRoadWidth, 0.04f, kMapSize});
    Strip(scene, root, asphalt, {0.f, 0.021f, at}, {kMapSize, 0.04f, kRoadWidth});
    Strip(scene, root, line, {at, 0.045f, 0.f}, {0.25f, 0.01f, kMapSize});
    Strip(scene, root, line, {0.f, 0.046f, at}, {kMapSize, 0.01f, 0.25f});
  }

  // Blocks between the roads: a raised pavement with a few buildings on it.
  const auto cube = Meshes::Cube();
  const Color facades[] = {Rgba8(196, 180, 156), Rgba8(150, 160, 178), Rgba8(176, 112, 92), Rgba8(214, 206, 190),
                           Rgba8(120, 132, 150), Rgba8(168, 176, 160)};
  float edges[] = {-half, kCityRoads[0], kCityRoads[1], kCityRoads[2], kCityRoads[3], half};
  for (int i = 0; i + 1 < 6; ++i)
    for (int j = 0; j + 1 < 6; ++j) {
      const float x0 = edges[i] + (i == 0 ? 0.f : kRoadWidth * 0.5f), x1 = edges[i + 1] - (i == 4 ? 0.f : kRoadWidth * 0.5f);
      const float z0 = edges[j] + (j == 0 ? 0.f : kRoadWidth * 0.5f), z1 = edges[j + 1] - (j == 4 ? 0.f : kRoadWidth * 0.5f);
      const Vec3 centre{(x0 + x1) * 0.5f, 0.08f, (z0 + z1) * 0.5f};
      const Vec3 size{x1 - x0, 0.16f, z1 - z0};
      Solid(scene, "Pavement", cube, pavement, centre, size, &root);
      const float inset = 9.f;
      for (int k = 0; k < 4; ++k) {
        const float bx = centre.x + (k % 2 == 0 ? -1.f : 1.f) * (size.x * 0.25f);
        const float bz = centre.z + (k < 2 ? -1.f : 1.f) * (size.z * 0.25f);
        const float w = std::max(6.f, size.x * 0.5f - inset), d = std::max(6.f, size.z * 0.5f - inset);
        const float height = 7.f + 21.f * Hash(i * 7 + k, j * 5 + k);
        const Color facade = facades[static_cast<int>(Hash(i + k, j * 3) * 6.f) % 6];
        // Solid to the bus, and to the cameras that keep clear of walls.
        Solid(scene, "Building", cube, Paint("Facade", facade, 0.2f), {bx, 0.16f + height * 0.5f, bz}, {w, height, d},
              &root)
            .AddComponent<BoxCollider>();
      }
    }
  return city;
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
  Sun(scene, {50.f, -40.f, 0.f}, 1.1f, Rgba8(255, 246, 230));
  // Distance haze into the sky's horizon hides where the map ends.
  Environment& environment = RenderSettings::environment();
  environment.fog = true;
  environment.fogStart = 60.f;
  environment.fogEnd = 420.f;

  GameplayWorld world;
  world.city = &BuildCity(scene);
  world.offRoad = &BuildOffroad(scene);
  world.levels = BuildLevelRoots(scene);
  world.citySky = Skies::City();
  world.offroadSky = Skies::Offroad();
  // The AI drivers' routes over both maps, ready when the scene starts.
  scene.CreateGameObject("NavMesh").AddComponent<NavMeshSurface>();
  return world;
}

CityBus BuildPlayerBus(Scene& scene) {
  // The drivable bus, in the colour chosen in the menu (the passenger route repaints it itself).
  const CityBus bus = BuildCityBus(scene, Vec3(0.f), 0.f, BusPaint(MenuManager::carSelected));
  BuildCameraRig(scene, *bus.root);
  return bus;
}

}  // namespace kb::content
