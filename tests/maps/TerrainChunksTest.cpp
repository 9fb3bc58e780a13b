// The terrain's far pieces keep the full pieces' outline and points, and hang a skirt that
// faces out over any crack against a finer neighbour.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "content/maps/TerrainChunks.h"
#include "platform/render/Mesh.h"

namespace kb {
namespace {

// A ridged n × n grid, 1 m apart: every other column raised, so a coarse piece differs.
content::TerrainGrid Ridged(int n) {
  content::TerrainGrid grid{n, {}, {}};
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      grid.positions.push_back({float(i), 0.3f * float(i % 2) + 0.1f * float(j), float(j)});
      grid.colours.push_back(Vec4(1.f));
    }
  return grid;
}

TEST(TerrainChunks, FarPiecesKeepTheOutlineAndHangAnOutwardSkirt) {
  const content::TerrainGrid grid = Ridged(9);
  struct Case {
    int cells;
    std::size_t surface, skirt;  // triangles
  } cases[] = {{8, 4 * 4 * 2, 16 * 2},  // samples 0 2 4 6 8 each way
               {7, 4 * 4 * 2, 16 * 2}};  // 0 2 4 6 7: the last point is always kept
  for (const Case& c : cases) {
    const auto full = content::TerrainChunk(grid, 0, 0, c.cells, 1, 0.f);
    const auto far = content::TerrainChunk(grid, 0, 0, c.cells, 2, 1.f);
    EXPECT_EQ(full->triangles().size(), 3u * 2u * std::size_t(c.cells * c.cells)) << c.cells;
    ASSERT_EQ(far->triangles().size(), 3 * (c.surface + c.skirt)) << c.cells;
    EXPECT_EQ(far->bounds().center.x, full->bounds().center.x) << c.cells;
    const auto bottom = [](const Mesh& m) { return m.bounds().center.y - m.bounds().extents.y; };
    EXPECT_NEAR(bottom(*far), bottom(*full) - 1.f, 1e-4f) << c.cells;  // the skirt hangs 1 m
    // Every point of the far piece above its skirts' feet is a point of the grid.
    for (const Vec3& p : far->vertices()) {
      const float rounded = std::round(p.x);
      if (p.y < 0.1f * p.z - 0.5f) continue;  // a skirt's foot
      EXPECT_EQ(p.x, rounded);
      EXPECT_NEAR(p.y, 0.3f * float(int(rounded) % 2) + 0.1f * p.z, 1e-5f) << p.x << " " << p.z;
    }
    // The skirt's faces look away from the middle (clockwise from outside).
    const Vec3 middle = full->bounds().center;
    const auto& t = far->triangles();
    for (std::size_t i = 3 * c.surface; i < t.size(); i += 3) {
      const Vec3 a = far->vertices()[t[i]], b = far->vertices()[t[i + 1]], d = far->vertices()[t[i + 2]];
      const Vec3 out = (a + b + d) / 3.f - middle;
      EXPECT_GT(glm::dot(glm::cross(b - a, d - a), Vec3(out.x, 0.f, out.z)), 0.f) << c.cells << " at " << i;
    }
  }
}

}  // namespace
}  // namespace kb
