#include <fmt/format.h>

#include <cmath>

#include "content/BusModel.h"
#include "content/GameplayParts.h"
#include "content/LevelStarts.h"
#include "content/Shapes.h"
#include "content/gameplay/CameraRig.h"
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

// Both maps are squares of this side on y = 0: the city centred on the origin, the
// countryside east of it, sharing the edge at x = 200 that level 10 drives across.
constexpr float kMapSize = 400.f;
constexpr Vec3 kCityCentre{0.f, 0.f, 0.f};
constexpr Vec3 kOffroadCentre{400.f, 0.f, 0.f};
constexpr float kRoadWidth = 14.f;
constexpr float kCityRoads[] = {-150.f, -60.f, 30.f, 120.f};  // both ways: x of the north-south roads, z of the others
constexpr float kLinkRoadZ = -30.f;                          // the city road that runs on as the country track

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
  Sun(scene, {50.f, -40.f, 0.f}, 1.1f, Rgba8(255, 246, 230));
  // Distance haze into the sky's horizon hides where the map ends.
  Environment& environment = RenderSettings::environment();
  environment.fog = true;
  environment.fogStart = 60.f;
  environment.fogEnd = 420.f;

  GameplayWorld world;
  world.city = &BuildCity(scene);
  world.offRoad = &BuildCountryside(scene);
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
