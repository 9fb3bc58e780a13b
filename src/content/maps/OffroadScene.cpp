#include "content/maps/OffroadScene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <future>
#include <memory>
#include <vector>

#include "content/LevelStarts.h"
#include "content/PhysicsLayers.h"
#include "content/Shapes.h"
#include "content/maps/OffroadMap.h"
#include "content/maps/OffroadOutskirts.h"
#include "content/maps/OffroadVillages.h"
#include "content/maps/TerrainChunks.h"
#include "content/maps/WaterSurface.h"
#include "content/traffic/TrafficData.h"
#include "content/passengers/StationLayout.h"
#include "game_flow/FailVolume.h"
#include "game_flow/ProgressKeys.h"
#include "platform/core/Scene.h"
#include "platform/model/Model.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Terrain.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "vehicle/SurfaceMaterials.h"

namespace kb::content {
namespace {

constexpr int kChunks = 10;  // the terrain is drawn as kChunks² meshes, so the camera culls most
// Far away a chunk draws every second grid point, and farther still every fourth, each
// swapping as an object of its size would: from the chunk's middle past 63 m and 112 m on
// Low, 108 m and 192 m on Medium (fog ends at 252 m and 420 m there).
struct TerrainLevel {
  int stride;
  float size;
};
constexpr TerrainLevel kFarLevels[] = {{2, 9.f}, {4, 16.f}};
constexpr int kStrides[] = {1, 2, 4};
// The water's surface keeps every grid point near (the river's channel is only a few cells
// across) and every second past a terrain chunk's second swap, where the fog has most of it.
constexpr TerrainLevel kFarWater = kFarLevels[1];

// A deterministic scatter: every run builds the same countryside.
class Scatter {
 public:
  explicit Scatter(int seed) : state_(static_cast<std::uint32_t>(seed) * 2654435761u + 1u) {}
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / 16777216.f;
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

 private:
  std::uint32_t state_;
};

// The stations and start poses of every level that lies on this map: the ground stays flat there.
std::vector<MapPoint> StationPoints(const OffroadMap& map) {
  const OffroadGround bounds(map, {});
  std::vector<MapPoint> points;
  // The layout as a whole: a missing one is one line, not one a level.
  const auto layout = Resources::Load<StationLayout>(kStationLayoutAsset);
  for (const LevelStations& level : layout->levels)
    for (const StationPlace& place : level.stations)
      if (bounds.Inside(place.position[0], place.position[2])) points.push_back({place.position[0], place.position[2]});
  const auto starts = Resources::Load<LevelStarts>("levels/LevelStarts");
  for (const LevelStart& start : starts->starts)
    if (bounds.Inside(start.position[0], start.position[2])) points.push_back({start.position[0], start.position[2]});
  return points;
}

Color LayerColour(const OffroadMap& map, const std::array<float, kOffroadLayers>& weights, float shade) {
  Color c{0.f, 0.f, 0.f, 1.f};
  for (int k = 0; k < kOffroadLayers; ++k) {
    const auto& rgb = map.colours[static_cast<std::size_t>(k)];
    c.r += rgb[0] * weights[static_cast<std::size_t>(k)] * shade;
    c.g += rgb[1] * weights[static_cast<std::size_t>(k)] * shade;
    c.b += rgb[2] * weights[static_cast<std::size_t>(k)] * shade;
  }
  return c;
}

// The height grid with the texture weights at the same points, and the drawn chunks.
struct TerrainParts {
  std::shared_ptr<TerrainData> data;
  std::vector<std::vector<std::shared_ptr<Mesh>>> chunks;  // each chunk's full mesh, then its far levels
  std::vector<std::pair<std::shared_ptr<Mesh>, std::shared_ptr<Mesh>>> water;  // near, far over each chunk that dips under it
};

TerrainParts MakeTerrain(const OffroadMap& map, const OffroadGround& ground) {
  const int n = static_cast<int>(std::ceil(std::max(map.size[0], map.size[1]) / map.cell)) + 1;
  auto data = std::make_shared<TerrainData>();
  data->heightmapResolution = n;
  data->size = {map.size[0], map.ceiling - map.floor, map.size[1]};
  data->alphamapWidth = data->alphamapHeight = n;
  data->alphamapLayers = kOffroadLayers;
  data->heights.resize(std::size_t(n) * std::size_t(n));
  data->alphamaps.resize(std::size_t(n) * std::size_t(n) * kOffroadLayers);
  TerrainGrid grid{n, std::vector<Vec3>(data->heights.size()), std::vector<Vec4>(data->heights.size())};
  std::vector<float> heights(data->heights.size());
  auto local = [&](int i, int j) {
    return MapPoint{map.size[0] * float(i) / float(n - 1), map.size[1] * float(j) / float(n - 1)};
  };
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const MapPoint l = local(i, j);
      heights[std::size_t(j) * std::size_t(n) + std::size_t(i)] = ground.Height(map.corner[0] + l[0], map.corner[1] + l[1]);
    }
  auto height = [&](int i, int j) {
    return heights[std::size_t(std::clamp(j, 0, n - 1)) * std::size_t(n) + std::size_t(std::clamp(i, 0, n - 1))];
  };
  Scatter shade(map.scatter.seed);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const MapPoint l = local(i, j);
      const std::size_t at = std::size_t(j) * std::size_t(n) + std::size_t(i);
      const float h = heights[at];
      const float slope = std::hypot(height(i + 1, j) - height(i - 1, j), height(i, j + 1) - height(i, j - 1)) / (2.f * map.cell);
      data->heights[at] = (h - map.floor) / (map.ceiling - map.floor);
      const auto weights = ground.Weights(map.corner[0] + l[0], map.corner[1] + l[1], slope);
      std::copy(weights.begin(), weights.end(), data->alphamaps.begin() + long(at * kOffroadLayers));
      grid.positions[at] = {l[0], h - map.floor, l[1]};
      const Color c = LayerColour(map, weights, shade.Range(0.9f, 1.06f));
      grid.colours[at] = {c.r, c.g, c.b, 1.f};
    }

  TerrainParts parts{data, {}, {}};
  const int step = (n - 1 + kChunks - 1) / kChunks;
  for (int cj = 0; cj < n - 1; cj += step)
    for (int ci = 0; ci < n - 1; ci += step) {
      std::vector<std::shared_ptr<Mesh>>& levels = parts.chunks.emplace_back();
      levels.push_back(TerrainChunk(grid, ci, cj, step, 1, kStrides));
      for (const TerrainLevel& level : kFarLevels) levels.push_back(TerrainChunk(grid, ci, cj, step, level.stride, kStrides));
      if (auto water = WaterSurface(grid, ci, cj, step, 1, map.water - map.floor))
        parts.water.emplace_back(std::move(water), WaterSurface(grid, ci, cj, step, kFarWater.stride, map.water - map.floor));
    }
  return parts;
}

// The terrain of a map and its stations, and its villages' meshes, made once and shared by
// every later build of the scene (a restart, the next level): the same inputs make the same
// ground. A map loaded afresh (another asset root) is made again. The terrain is made on a
// worker thread from its own copy of the inputs, so the scene's build can go on with the
// city meanwhile.
struct KeptGround {
  std::weak_ptr<OffroadMap> map;
  std::vector<MapPoint> stations;
  std::shared_future<TerrainParts> terrain;
  VillageMeshes villages;
};

KeptGround& Kept(const std::shared_ptr<OffroadMap>& map) {
  static KeptGround kept;
  std::vector<MapPoint> stations = StationPoints(*map);
  if (kept.map.lock() != map || kept.stations != stations || !kept.terrain.valid()) {
    auto ground = std::make_shared<const OffroadGround>(*map, stations);
    kept.terrain = std::async(std::launch::async, [map, ground] { return MakeTerrain(*map, *ground); }).share();
    kept.villages.clear();
    kept.map = map;
    kept.stations = std::move(stations);
  }
  return kept;
}

void BuildTerrain(Scene& scene, Transform& root, const OffroadMap& map, const TerrainParts& parts) {
  GameObject& terrain = scene.CreateGameObject("Terrain", &root);
  terrain.SetLayer(kGroundLayer);
  terrain.transform().SetPosition({map.corner[0], map.floor, map.corner[1]});
  terrain.AddComponent<Terrain>().terrainData = parts.data;
  auto& collider = terrain.AddComponent<TerrainCollider>();
  collider.SetTerrainData(parts.data);
  // The ground table tells the terrain by this material and then reads its texture weights.
  collider.SetSharedMaterial(SurfaceMaterials::Get("Terrain"));
  const auto material = Paint("OffroadGround", Color::White(), 0.05f);
  for (const auto& levels : parts.chunks) {
    GameObject& chunk = scene.CreateGameObject("TerrainChunk", &terrain.transform());
    chunk.AddComponent<MeshFilter>().sharedMesh = levels.front();
    auto& renderer = chunk.AddComponent<MeshRenderer>();
    renderer.SetMaterial(material);
    std::shared_ptr<MeshRenderer::StandIn> farthest;
    for (std::size_t k = std::size(kFarLevels); k-- > 0;) {
      auto level = std::make_shared<MeshRenderer::StandIn>(MeshRenderer::StandIn{levels[k + 1], {material}, kFarLevels[k].size});
      level->farther = std::move(farthest);
      farthest = std::move(level);
    }
    renderer.standIn = std::move(*farthest);
  }
}

GameObject& Trigger(Scene& scene, Transform& parent, Vec3 centre, Vec3 size, float heading) {
  GameObject& volume = scene.CreateGameObject("FailVolume", &parent);
  volume.SetLayer(kRouteVolumeLayer);
  volume.transform().SetPosition(centre);
  volume.transform().SetRotation(Euler(0.f, heading, 0.f));
  auto& box = volume.AddComponent<BoxCollider>();
  box.SetSize(size);
  box.SetTrigger(true);
  volume.AddComponent<FailVolume>();
  return volume;
}

float HeadingOf(float dx, float dz) { return std::atan2(dx, dz) * 57.2957795f; }

// The water's surface shows only over the cells where the ground dips under it, blended and
// tinted by the depth there (WaterSurface), so the rest of the map is not drawn a second time
// under the ground. Below it, trigger volumes fail the level in the deep water and the ravine
// (the fords stay open).
void BuildWater(Scene& scene, Transform& root, const OffroadMap& map, const TerrainParts& terrain) {
  const auto water = Paint("Water", Color::White(), 0.92f);
  water->blend = BlendMode::Alpha;
  for (const auto& [near, far] : terrain.water) {
    GameObject& sheet = Solid(scene, "Water", near, water, {map.corner[0], map.floor, map.corner[1]}, Vec3(1.f), &root);
    auto& renderer = *sheet.GetComponent<MeshRenderer>();
    renderer.castShadows = false;
    renderer.standIn = MeshRenderer::StandIn{far, {water}, kFarWater.size};
  }
  const OffroadRiver& river = map.river;
  const float below = -1.3f;  // the deep water's top: a bus body lower than this is swimming
  const float pieceLength = 6.f;
  for (std::size_t i = 0; i + 1 < river.points.size(); ++i) {
    const MapPoint a = river.points[i], b = river.points[i + 1];
    const float dx = b[0] - a[0], dz = b[1] - a[1], length = std::hypot(dx, dz);
    const int pieces = std::max(1, static_cast<int>(std::ceil(length / pieceLength)));
    for (int k = 0; k < pieces; ++k) {
      const float t = (float(k) + 0.5f) / float(pieces);
      const float x = a[0] + dx * t, z = a[1] + dz * t;
      bool ford = false;
      for (const MapPoint& f : river.fords)
        ford = ford || std::hypot(x - f[0], z - f[1]) < river.fordLength * 0.5f + 8.f;
      if (ford) continue;
      const float height = river.depth + below;
      Trigger(scene, root, {x, -river.depth + height * 0.5f, z},
              {std::max(1.f, river.width - 4.f), height, length / float(pieces) + 0.5f}, HeadingOf(dx, dz));
    }
  }
  for (const OffroadPatch& lake : map.lakes) {
    const float side = lake.radius * 1.3f, height = river.depth + below;
    Trigger(scene, root, {lake.at[0], -river.depth + height * 0.5f, lake.at[1]}, {side, height, side}, 0.f);
  }
  for (const OffroadRavine& ravine : map.ravines) {
    const float dx = ravine.to[0] - ravine.from[0], dz = ravine.to[1] - ravine.from[1];
    const float height = ravine.depth - 2.f;
    Trigger(scene, root, {(ravine.from[0] + ravine.to[0]) * 0.5f, -ravine.depth + height * 0.5f, (ravine.from[1] + ravine.to[1]) * 0.5f},
            {ravine.width, height, std::hypot(dx, dz)}, HeadingOf(dx, dz));
  }
}

void Place(Scene& scene, Transform& root, const std::shared_ptr<const Model>& model, Vec3 at, float heading, float scale) {
  if (!model) return;
  Transform& t = model->Build(scene).transform();
  t.SetParent(&root, false);
  t.SetLocalPosition(at);
  t.SetLocalRotation(Euler(0.f, heading, 0.f));
  t.SetLocalScale(Vec3(scale));
}

// The fields of wheat: the map's own and those the harvester works (the farm's crops).
std::vector<OffroadField> Fields(const OffroadMap& map) {
  std::vector<OffroadField> fields = map.fields;
  const auto traffic = Resources::Load<TrafficData>(kTrafficAsset);
  if (const MapTrafficData* farm = MapOfLevel(*traffic, ProgressKeys::kFirstOffroadLevel))
    for (const CropFieldData& crop : farm->fields)
      fields.push_back({{std::min(crop.rect[0], crop.rect[2]), std::min(crop.rect[1], crop.rect[3])},
                        {std::max(crop.rect[0], crop.rect[2]), std::max(crop.rect[1], crop.rect[3])},
                        crop.spacing});
  return fields;
}

bool Occupied(const VillagePlots& villages, const std::vector<OffroadField>& fields, float x, float z, float margin) {
  for (const OffroadField& f : fields)
    if (x > f.min[0] - margin && x < f.max[0] + margin && z > f.min[1] - margin && z < f.max[1] + margin) return true;
  return villages.Contains(x, z, margin);
}

// Trees, rocks and bushes where nothing else is, with a dense forest in the rim band.
void BuildScatter(Scene& scene, Transform& root, const OffroadMap& map, const OffroadGround& ground) {
  const std::shared_ptr<const Model> trees[] = {Models::TryLoad("models/street/tree_broadleaf"),
                                                Models::TryLoad("models/street/tree_conifer")};
  const auto rock = Models::TryLoad("models/street/rock");
  const auto bush = Models::TryLoad("models/street/bush");
  const OffroadScatter& s = map.scatter;
  Scatter random(s.seed);
  const std::vector<OffroadField> fields = Fields(map);
  const VillagePlots villages(map);
  auto free = [&](float x, float z, float clearance) {
    return ground.TrackDistance(x, z) > clearance && ground.WaterDistance(x, z) > clearance * 0.5f &&
           ground.StationDistance(x, z) > map.padRadius + clearance && !Occupied(villages, fields, x, z, 3.f);
  };
  auto scatter = [&](int count, float clearance, bool rimOnly, auto&& place) {
    for (int i = 0, tries = 0; i < count && tries < count * 20; ++tries) {
      float x = random.Range(map.corner[0], map.corner[0] + map.size[0]);
      float z = random.Range(map.corner[1], map.corner[1] + map.size[1]);
      if (rimOnly) {
        // Pull the point onto the band along its nearest edge (the city side has no rim).
        const float depth = random.Range(2.f, map.rim.width * 1.2f);
        const float east = map.corner[0] + map.size[0] - x, south = z - map.corner[1], north = map.corner[1] + map.size[1] - z;
        if (east <= south && east <= north) x = map.corner[0] + map.size[0] - depth;
        else if (south <= north) z = map.corner[1] + depth;
        else z = map.corner[1] + map.size[1] - depth;
      }
      if (!free(x, z, clearance)) continue;
      place(x, z, ground.Height(x, z));
      ++i;
    }
  };
  scatter(s.rimTrees, s.clearance, true, [&](float x, float z, float y) {
    Place(scene, root, trees[random.Next() < 0.7f ? 1 : 0], {x, y, z}, random.Range(0.f, 360.f), random.Range(1.1f, 1.7f));
  });
  scatter(s.trees, s.clearance, false, [&](float x, float z, float y) {
    Place(scene, root, trees[random.Next() < 0.55f ? 0 : 1], {x, y, z}, random.Range(0.f, 360.f), random.Range(0.8f, 1.4f));
  });
  scatter(s.rocks, s.clearance * 0.6f, false, [&](float x, float z, float y) {
    Place(scene, root, rock, {x, y, z}, random.Range(0.f, 360.f), random.Range(0.5f, 1.5f));
  });
  scatter(s.bushes, s.clearance * 0.5f, false, [&](float x, float z, float y) {
    Place(scene, root, bush, {x, y, z}, random.Range(0.f, 360.f), random.Range(0.8f, 1.5f));
  });
}

// Wheat in rows with a fence along each field (the harvester works the farm's crops).
void BuildFarms(Scene& scene, Transform& root, const OffroadMap& map, const OffroadGround& ground) {
  const auto crop = Models::TryLoad("models/traffic/crop");
  const auto fence = Models::TryLoad("models/street/fence");
  Scatter random(map.scatter.seed + 7);
  for (const OffroadField& field : map.fields) {
    for (float z = field.min[1] + 1.f; z < field.max[1] - 0.5f; z += field.spacing)
      for (float x = field.min[0] + 1.f; x < field.max[0] - 0.5f; x += field.spacing) {
        const float jx = x + random.Range(-0.4f, 0.4f), jz = z + random.Range(-0.4f, 0.4f);
        Place(scene, root, crop, {jx, ground.Height(jx, jz), jz}, random.Range(0.f, 360.f), random.Range(1.2f, 1.6f));
      }
    // A fence along the south side, toward the road, with a gate in its middle; fence
    // segments are 2 m along their x, so the side is walked at that pitch.
    const float z = field.min[1] - 1.f, from = field.min[0] - 1.f, to = field.max[0] + 1.f;
    for (float x = from + 1.f; x < to; x += 2.f) {
      if (std::abs(x - (from + to) * 0.5f) < 3.f) continue;
      Place(scene, root, fence, {x, ground.Height(x, z), z}, 0.f, 1.f);
    }
  }
}

}  // namespace

void StartOffroadTerrain() { Kept(Resources::Load<OffroadMap>(kOffroadMapAsset)); }

GameObject& BuildOffroad(Scene& scene, BuildingLook villages) {
  const std::shared_ptr<OffroadMap> map = Resources::Load<OffroadMap>(kOffroadMapAsset);
  const OffroadGround ground(*map, StationPoints(*map));
  GameObject& root = scene.CreateGameObject("OffRoad");
  KeptGround& kept = Kept(map);
  const TerrainParts& terrain = kept.terrain.get();
  BuildTerrain(scene, root.transform(), *map, terrain);
  BuildWater(scene, root.transform(), *map, terrain);
  BuildScatter(scene, root.transform(), *map, ground);
  BuildFarms(scene, root.transform(), *map, ground);
  BuildVillages(scene, root.transform(), *map, ground, villages, kept.villages);
  BuildOutskirts(scene, root.transform(), *map, ground);
  return root;
}

}  // namespace kb::content
