/*
 * Answers height and texture queries on terrain grids and turns the height grid into a collision
 * shape. World positions are made local by subtracting the object's position alone, so rotation
 * and scale do not affect the queries, whereas the collider does apply scale. Enabled terrains
 * register in a shared list, from which the active scene's terrain is picked.
 */
#include "platform/physics/Terrain.h"


#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/bullet/HeightGrid.h"

namespace kb {

float TerrainData::HeightAt(float x, float z) const {
  const int n = heightmapResolution;
  if (n < 2 || heights.size() < size_t(n) * size_t(n) || size.x <= 0 || size.z <= 0) return 0;
  const float u = x / size.x * float(n - 1), v = z / size.z * float(n - 1);
  if (u < 0 || v < 0 || u > float(n - 1) || v > float(n - 1)) return 0;
  // Capping at n - 2 keeps a right-hand neighbour on the far edge: with 5 samples, u = 4 gives i =
  // 3 and fu = 1, which is exactly the last sample.
  const int i = std::min(int(u), n - 2), j = std::min(int(v), n - 2);
  const float fu = u - float(i), fv = v - float(j);
  auto h = [&](int a, int b) { return heights[size_t(b) * size_t(n) + size_t(a)]; };
  const float near = h(i, j) + (h(i + 1, j) - h(i, j)) * fu;
  const float far = h(i, j + 1) + (h(i + 1, j + 1) - h(i, j + 1)) * fu;
  return (near + (far - near) * fv) * size.y;
}

namespace {

// Holds borrowed pointers from all scenes, in order of enabling; OnDisable must take each one out
// again.
std::vector<Terrain*>& EnabledTerrains() {
  static std::vector<Terrain*> terrains;
  return terrains;
}

}  // namespace

Terrain* Terrain::activeTerrain() {
  if (!Engine::exists() || !Engine::current().hasActiveScene()) return nullptr;
  const Scene& scene = Engine::current().activeScene();
  for (Terrain* t : EnabledTerrains())
    if (&t->gameObject().scene() == &scene) return t;
  return nullptr;
}

void Terrain::OnEnable() { EnabledTerrains().push_back(this); }

void Terrain::OnDisable() { std::erase(EnabledTerrains(), this); }

std::vector<float> Terrain::TextureWeightsAt(const Vec3& worldPosition) const {
  const TerrainData* data = terrainData.getOrNull();
  if (!data || data->size.x <= 0 || data->size.z <= 0 || data->alphamapLayers <= 0) return {};
  const Vec3 local = worldPosition - transform().position();
  const float u = local.x / data->size.x, v = local.z / data->size.z;
  // The far edge is excluded here, unlike in HeightAt, because these are cells: u = 1 would give a
  // column equal to the width, one past the row.
  if (u < 0 || v < 0 || u >= 1 || v >= 1) return {};
  const int column = int(u * float(data->alphamapWidth)), row = int(v * float(data->alphamapHeight));
  const size_t layers = size_t(data->alphamapLayers);
  // With width 4 and 3 layers, row 1, column 2 starts at (4 + 2) * 3 = 18 and covers entries 18 to
  // 20.
  const size_t first = (size_t(row) * size_t(data->alphamapWidth) + size_t(column)) * layers;
  if (first + layers > data->alphamaps.size()) return {};
  return std::vector<float>(data->alphamaps.begin() + long(first), data->alphamaps.begin() + long(first + layers));
}

float Terrain::SampleHeight(const Vec3& worldPosition) const {
  const TerrainData* data = terrainData.getOrNull();
  if (!data) return 0;
  const Vec3 local = worldPosition - transform().position();
  return data->HeightAt(local.x, local.z);
}

void TerrainCollider::SetTerrainData(Ref<TerrainData> data) {
  // The new data must be in place before the change is announced.
  data_ = std::move(data);
  ShapeChanged();
}

Collider::Shape TerrainCollider::MakeShape(const Vec3& scale, bool) const {
  const TerrainData* data = data_.getOrNull();
  const int n = data ? data->heightmapResolution : 0;
  if (!data || n < 2 || data->heights.size() < size_t(n) * size_t(n)) {
    Log::Error("terrain collider '{}' has no height grid: it collides with nothing", gameObject().name());
    return {};
  }
  auto heights = std::make_shared<std::vector<float>>(size_t(n) * size_t(n));
  // Vertical scale is baked into the samples, which is why the shape's own y scaling below is 1.
  for (size_t i = 0; i < heights->size(); ++i) (*heights)[i] = data->heights[i] * data->size.y * scale.y;
  const auto [low, high] = std::minmax_element(heights->begin(), heights->end());
  // Keeps the height range above zero for flat ground: all samples at 0 give 0 to 0.001.
  const float lowest = *low, highest = std::max(*high, *low + 1e-3f);
  auto shape = std::make_unique<bullet::HeightGrid>(n, heights->data(), lowest, highest);
  // n samples span n - 1 cells: 100 m over 5 samples makes 25 m cells.
  const float cellX = data->size.x * scale.x / float(n - 1), cellZ = data->size.z * scale.z / float(n - 1);
  shape->setLocalScaling(btVector3(cellX, 1, cellZ));
  // Bullet centres the grid on its bounds; the object's position is the grid's corner.
  const Vec3 offset(data->size.x * scale.x * 0.5f, (lowest + highest) * 0.5f, data->size.z * scale.z * 0.5f);
  // The grid was given a raw pointer into the height buffer, so the buffer is returned along with
  // the shape. Moving the shared_ptr leaves the samples where they are.
  return {std::move(heights), std::move(shape), offset + center() * scale};
}

}  // namespace kb
