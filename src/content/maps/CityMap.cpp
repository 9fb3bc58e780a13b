#include "content/maps/CityMap.h"

#include <algorithm>
#include <cmath>

#include "content/Shapes.h"
#include "content/maps/CityBuildings.h"
#include "content/maps/CityRoads.h"
#include "content/maps/CitySignals.h"
#include "content/maps/MapData.h"
#include "content/maps/PlaceModel.h"
#include "content/vehicles/Repaint.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshArea.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace kb::content {
namespace {

Color Rgb(const std::array<float, 3>& c) { return {c[0], c[1], c[2], 1.f}; }

// Metres between the vertices of a large flat piece of ground. The lowest graphics levels fog
// and light per vertex: a slab or a plain drawn as one quad would take its far corners' haze
// right up to the camera.
constexpr float kGroundPiece = 10.f;

int Pieces(float metres) { return std::max(1, static_cast<int>(std::ceil(metres / kGroundPiece))); }

// Cells of ground a side in one drawn tile of a slab: the view culls the tiles it cannot
// see, where a whole slab under the city would be drawn in full from anywhere on it.
constexpr int kTileCells = 6;

// One tile of a unit box (scaled to a slab) whose top is cut into `across` x `along` cells:
// the cells [i0, i1) x [k0, k1), with the box's sides (the canal's walls) where the tile
// meets its edge. No bottom: nothing sees it.
std::shared_ptr<Mesh> SlabTileMesh(int across, int along, int i0, int i1, int k0, int k1) {
  std::vector<glm::vec3> v;
  std::vector<glm::vec2> uv;
  std::vector<std::uint32_t> t;
  auto quad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    const auto i = static_cast<std::uint32_t>(v.size());
    v.insert(v.end(), {a, b, c, d});
    uv.insert(uv.end(), {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}});
    t.insert(t.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
  };
  const auto at = [](int i, int cells) { return -0.5f + static_cast<float>(i) / static_cast<float>(cells); };
  for (int i = i0; i < i1; ++i)
    for (int k = k0; k < k1; ++k) {
      const float x0 = at(i, across), x1 = at(i + 1, across), z0 = at(k, along), z1 = at(k + 1, along);
      quad({x0, 0.5f, z0}, {x0, 0.5f, z1}, {x1, 0.5f, z1}, {x1, 0.5f, z0});
    }
  for (int i = i0; i < i1; ++i) {
    const float x0 = at(i, across), x1 = at(i + 1, across);
    if (k0 == 0) quad({x0, -0.5f, -0.5f}, {x0, 0.5f, -0.5f}, {x1, 0.5f, -0.5f}, {x1, -0.5f, -0.5f});
    if (k1 == along) quad({x1, -0.5f, 0.5f}, {x1, 0.5f, 0.5f}, {x0, 0.5f, 0.5f}, {x0, -0.5f, 0.5f});
  }
  for (int k = k0; k < k1; ++k) {
    const float z0 = at(k, along), z1 = at(k + 1, along);
    if (i0 == 0) quad({-0.5f, -0.5f, z1}, {-0.5f, 0.5f, z1}, {-0.5f, 0.5f, z0}, {-0.5f, -0.5f, z0});
    if (i1 == across) quad({0.5f, -0.5f, z0}, {0.5f, 0.5f, z0}, {0.5f, 0.5f, z1}, {0.5f, -0.5f, z1});
  }
  auto mesh = std::make_shared<Mesh>("Ground Slab");
  mesh->SetVertices(std::move(v));
  mesh->SetUV(std::move(uv));
  mesh->SetTriangles(std::move(t));
  mesh->RecalculateNormals();
  return mesh;
}

// The tiles of a slab `size` across, in the slab's own unit frame. The cells are shared out
// evenly, so no thin last tile is left over (a narrow one would count as standing, not lying,
// and cast a shadow).
std::vector<std::shared_ptr<Mesh>> SlabTiles(Vec3 size) {
  const int across = Pieces(size.x), along = Pieces(size.z);
  const int tilesAcross = (across + kTileCells - 1) / kTileCells, tilesAlong = (along + kTileCells - 1) / kTileCells;
  const auto edge = [](int tile, int tiles, int cells) { return tile * cells / tiles; };
  std::vector<std::shared_ptr<Mesh>> tiles;
  for (int i = 0; i < tilesAcross; ++i)
    for (int k = 0; k < tilesAlong; ++k)
      tiles.push_back(SlabTileMesh(across, along, edge(i, tilesAcross, across), edge(i + 1, tilesAcross, across),
                                   edge(k, tilesAlong, along), edge(k + 1, tilesAlong, along)));
  return tiles;
}

// A slab drawn in tiles: the returned object is the whole slab (give it its collider), the
// tiles its children.
GameObject& TiledSlab(Scene& scene, const std::string& name, const std::vector<std::shared_ptr<Mesh>>& tiles,
                      const std::shared_ptr<Material>& material, Vec3 centre, Vec3 size, Transform* parent) {
  GameObject& slab = scene.CreateGameObject(name, parent);
  slab.transform().SetLocalPosition(centre);
  slab.transform().SetLocalScale(size);
  for (const auto& tile : tiles) Solid(scene, name, tile, material, Vec3(0.f), Vec3(1.f), &slab.transform());
  return slab;
}

// The ground under the whole map, slabs the bus drives on, cut away under water; past its
// rim (and under the water) the fail volume waits.
void BuildGround(Scene& scene, Transform& root, const MapData& map) {
  std::vector<float> xs{map.bounds[0], map.bounds[2]}, zs{map.bounds[1], map.bounds[3]};
  for (const MapWater& w : map.water) {
    xs.insert(xs.end(), {w.rect[0], w.rect[2]});
    zs.insert(zs.end(), {w.rect[1], w.rect[3]});
  }
  for (auto* v : {&xs, &zs}) {
    std::sort(v->begin(), v->end());
    v->erase(std::unique(v->begin(), v->end()), v->end());
  }
  const auto ground = Paint("Ground", Rgb(map.ground), 0.05f);
  auto wet = [&](float x, float z) {
    for (const MapWater& w : map.water)
      if (x > w.rect[0] && x < w.rect[2] && z > w.rect[1] && z < w.rect[3]) return true;
    return false;
  };
  // One slab per run of dry cells along x in each row of the cut grid.
  for (std::size_t j = 0; j + 1 < zs.size(); ++j) {
    if (zs[j] < map.bounds[1] || zs[j + 1] > map.bounds[3]) continue;
    const float zc = (zs[j] + zs[j + 1]) * 0.5f;
    std::size_t i = 0;
    while (i + 1 < xs.size()) {
      if (xs[i] < map.bounds[0] || xs[i + 1] > map.bounds[2] || wet((xs[i] + xs[i + 1]) * 0.5f, zc)) {
        ++i;
        continue;
      }
      std::size_t k = i + 1;
      while (k + 1 < xs.size() && xs[k + 1] <= map.bounds[2] && !wet((xs[k] + xs[k + 1]) * 0.5f, zc)) ++k;
      const float width = xs[k] - xs[i], depth = zs[j + 1] - zs[j];
      const Vec3 size{width, 1.f, depth};
      GameObject& slab =
          TiledSlab(scene, "Ground", SlabTiles(size), ground, {(xs[i] + xs[k]) * 0.5f, -0.5f, zc}, size, &root);
      slab.AddComponent<BoxCollider>();
      slab.AddComponent<NavMeshArea>();
      i = k;
    }
  }
  const auto water = Paint("Water", Rgba8(46, 84, 108), 0.95f);
  const auto bank = Paint("Canal Wall", Rgba8(120, 112, 100), 0.1f);
  for (const MapWater& w : map.water) {
    const Vec3 centre{(w.rect[0] + w.rect[2]) * 0.5f, w.level, (w.rect[1] + w.rect[3]) * 0.5f};
    const Vec3 size{w.rect[2] - w.rect[0], 0.02f, w.rect[3] - w.rect[1]};
    const auto surface = SlabTiles(size);
    TiledSlab(scene, "Water", surface, water, centre, size, &root);
    TiledSlab(scene, "Canal Bed", surface, bank, centre - Vec3(0.f, 1.5f, 0.f), {size.x, 0.1f, size.z}, &root);
  }
}

// Each deck: parapets the bus meets along both sides, and a deck edge down to the water.
void BuildBridges(Scene& scene, Transform& root, const MapData& map) {
  const auto stone = Paint("Bridge Stone", Rgba8(150, 140, 124), 0.15f);
  const auto cube = Meshes::Cube();
  for (const MapBridge& b : map.bridges) {
    const Vec3 from = maps::AtGround(b.from), to = maps::AtGround(b.to);
    const Vec3 along = to - from;
    const float length = glm::length(along);
    if (length < 0.1f) continue;
    const float heading = std::atan2(along.x, along.z) * Mathf::Rad2Deg;
    GameObject& bridge = scene.CreateGameObject("Bridge", &root);
    bridge.transform().SetLocalPosition((from + to) * 0.5f);
    bridge.transform().SetLocalRotation(Euler(0.f, heading, 0.f));
    Transform& t = bridge.transform();
    // The deck's top is the road's bed: solid and drivable like the ground either side.
    GameObject& deck = Solid(scene, "Deck", cube, stone, {0.f, -0.6f, 0.f}, {b.width + 1.2f, 1.2f, length}, &t);
    deck.AddComponent<BoxCollider>();
    deck.AddComponent<NavMeshArea>();
    for (float side : {-1.f, 1.f})
      Solid(scene, "Parapet", cube, stone, {side * (b.width * 0.5f + 0.3f), 0.5f, 0.f}, {0.6f, 1.f, length + 1.f}, &t)
          .AddComponent<BoxCollider>();
  }
}

// Steel rails on posts, solid, where roads end and along the rim.
void BuildWalls(Scene& scene, Transform& root, const MapData& map) {
  const auto steel = Paint("Barrier Steel", Rgba8(176, 180, 186), 0.6f);
  const auto stripe = Paint("Barrier Stripe", Rgba8(200, 40, 36), 0.3f);
  const auto cube = Meshes::Cube();
  for (const MapWall& w : map.walls) {
    const Vec3 from = maps::AtGround(w.from), to = maps::AtGround(w.to);
    const Vec3 along = to - from;
    const float length = glm::length(along);
    if (length < 0.1f) continue;
    GameObject& wall = scene.CreateGameObject("Barrier", &root);
    wall.transform().SetLocalPosition((from + to) * 0.5f);
    wall.transform().SetLocalRotation(Euler(0.f, std::atan2(along.x, along.z) * Mathf::Rad2Deg, 0.f));
    Solid(scene, "Rail", cube, steel, {0.f, 0.75f, 0.f}, {0.12f, 0.35f, length}, &wall.transform());
    for (float z = -length * 0.5f; z <= length * 0.5f + 0.01f; z += 2.f) {
      Solid(scene, "Post", cube, steel, {0.f, 0.4f, z}, {0.1f, 0.8f, 0.1f}, &wall.transform());
      Solid(scene, "Chevron", cube, stripe, {-0.07f, 0.75f, z + 1.f}, {0.02f, 0.3f, 0.8f}, &wall.transform());
    }
    auto& box = wall.AddComponent<BoxCollider>();
    box.SetSize({0.3f, 1.2f, length});
    box.SetCenter({0.f, 0.6f, 0.f});
  }
}

// Beyond the rim the land goes on to the horizon (drawn only: nothing holds a bus there).
// It is a frame round the map, never under it: a plane a few centimetres below the ground
// would fight it for depth wherever the two are far from the camera. Beside the countryside
// the frame ends at the city's east edge, short of the terrain, for the same reason.
void BuildOutskirts(Scene& scene, Transform& root, const MapData& map, bool countrysideEast) {
  constexpr float kReach = 1200.f;  // m from the map's centre to the frame's outer edge
  constexpr float kY = -0.05f;
  const float x0 = map.bounds[0], z0 = map.bounds[1], x1 = map.bounds[2], z1 = map.bounds[3];
  const float cx = (x0 + x1) * 0.5f, cz = (z0 + z1) * 0.5f;
  const float left = cx - kReach, near = cz - kReach, far = cz + kReach;
  const float right = countrysideEast ? x1 : cx + kReach;
  const auto land = Paint("Outskirts", Rgb({map.ground[0] * 0.8f, map.ground[1] * 0.8f, map.ground[2] * 0.8f}), 0.02f);
  // Each piece in kTiles x kTiles tiles, so the view leaves out those behind it and past the fog.
  constexpr int kTiles = 5;
  const auto tile = Meshes::Plane(1.f, Pieces(kReach) / 4 / kTiles);
  const struct {
    float xa, za, xb, zb;
  } pieces[] = {{left, near, right, z0}, {left, z1, right, far}, {left, z0, x0, z1}, {x1, z0, right, z1}};
  for (const auto& p : pieces) {
    if (p.xb <= p.xa) continue;
    const float w = (p.xb - p.xa) / kTiles, d = (p.zb - p.za) / kTiles;
    for (int i = 0; i < kTiles; ++i)
      for (int k = 0; k < kTiles; ++k)
        Solid(scene, "Outskirts", tile, land,
              {p.xa + (static_cast<float>(i) + 0.5f) * w, kY, p.za + (static_cast<float>(k) + 0.5f) * d}, {w, 1.f, d},
              &root);
  }
}

}  // namespace

GameObject& BuildCityMap(Scene& scene, const MapData& map, const char* rootName, bool countrysideEast,
                         BuildingLook look) {
  GameObject& city = scene.CreateGameObject(rootName);
  Transform& root = city.transform();
  BuildGround(scene, root, map);
  BuildBlocks(scene, root, map);
  BuildRoads(scene, root, map);
  BuildBridges(scene, root, map);
  BuildWalls(scene, root, map);
  BuildOutskirts(scene, root, map, countrysideEast);
  GameObject& buildings = scene.CreateGameObject("Buildings", &root);
  if (look != BuildingLook::Hidden) AssembleBuildings(map.buildings);
  for (std::size_t i = 0; i < map.buildings.size(); ++i)
    BuildBuilding(scene, buildings.transform(), map.buildings[i], static_cast<int>(i), look);
  GameObject& props = scene.CreateGameObject("Props", &root);
  for (const MapProp& p : map.props)
    PlaceModel(scene, props.transform(), p.model, maps::At(p.position), p.heading, p.scale);
  GameObject& lights = scene.CreateGameObject("Street Lights", &root);
  for (const MapProp& p : map.streetLights)
    PlaceModel(scene, lights.transform(), p.model.empty() ? "street/street_light" : p.model, maps::At(p.position),
               p.heading, p.scale);
  BuildSignals(scene, root, map);
  GameObject& parked = scene.CreateGameObject("Parked Cars", &root);
  for (const MapParkedCar& car : map.parkedCars)
    if (GameObject* object =
            PlaceModel(scene, parked.transform(), car.model, maps::AtGround(car.position), car.heading, 1.f)) {
      Repaint(*object, "Paint", Rgb(car.paint));
      auto& box = object->AddComponent<BoxCollider>();
      box.SetSize({1.9f, 1.5f, 4.4f});
      box.SetCenter({0.f, 0.75f, 0.f});
    }
  return city;
}

}  // namespace kb::content
