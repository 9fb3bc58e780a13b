/*
 * Builds the sheet in two passes: sampling the grid lines gives the vertices and their depth
 * tints, then only cells with submerged ground get triangles. It shares GridSamples and AppendCell
 * with the terrain chunks, so both keep the same grid lines for the same stride.
 */
#include "content/maps/WaterSurface.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <glm/common.hpp>

#include "platform/render/Mesh.h"

namespace kb::content {

Vec4 WaterTint(float depth) {
  // The blend starts at 0.3 m and ends at 2 m; halfway, at 1.15 m, opacity is 0.66. Points above
  // the water have a negative depth and clamp to the shallow colour.
  const float t = glm::smoothstep(kWaterClearDepth * 0.15f, kWaterClearDepth, depth);
  const Vec4 shallow(0.3f, 0.52f, 0.56f, 0.4f), deep(0.13f, 0.28f, 0.4f, 0.92f);
  return glm::mix(shallow, deep, t);
}

std::shared_ptr<Mesh> WaterSurface(const TerrainGrid& grid, int i0, int j0, int cells, int stride, float level) {
  const int n = grid.n, i1 = std::min(i0 + cells, n - 1), j1 = std::min(j0 + cells, n - 1);
  const auto ground = [&](int i, int j) { return grid.positions[std::size_t(j) * std::size_t(n) + std::size_t(i)]; };
  const std::vector<int> is = GridSamples(i0, i1, stride), js = GridSamples(j0, j1, stride);
  const auto columns = static_cast<std::uint32_t>(is.size());
  std::vector<Vec3> v;
  std::vector<Vec4> c;
  for (int j : js)
    for (int i : is) {
      const Vec3 p = ground(i, j);
      v.push_back({p.x, level, p.z});
      c.push_back(WaterTint(level - p.y));
    }
  // A cell is wet where any grid point inside it, not only its corners, lies under the water.
  const auto wet = [&](std::uint32_t ci, std::uint32_t cj) {
    for (int j = js[cj]; j <= js[cj + 1]; ++j)
      for (int i = is[ci]; i <= is[ci + 1]; ++i)
        if (ground(i, j).y < level) return true;
    return false;
  };
  std::vector<std::uint32_t> t;
  for (std::uint32_t j = 0; j + 1 < js.size(); ++j)
    for (std::uint32_t i = 0; i + 1 < columns; ++i)
      if (wet(i, j)) AppendCell(t, j * columns + i, columns);
  if (t.empty()) return nullptr;
  auto mesh = std::make_shared<Mesh>("Water");
  // Vertices of dry cells stay in the arrays, because the triangle indices count whole rows of
  // `columns` points.
  mesh->SetVertices(std::move(v));
  mesh->SetColors(std::move(c));
  mesh->SetTriangles(std::move(t));
  mesh->RecalculateNormals();
  return mesh;
}

}  // namespace kb::content
