// The terrain's pieces keep the full pieces' outline and points, and hang outward skirts
// deep enough that no neighbour, drawn finer or coarser, leaves a crack showing the sky.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "content/maps/TerrainChunks.h"
#include "platform/render/Mesh.h"

namespace kb {
namespace {

constexpr int kStrides[] = {1, 2, 4};

// An n × n grid, 1 m apart, of the given height.
template <typename Height>
content::TerrainGrid Grid(int n, Height height) {
  content::TerrainGrid grid{n, {}, {}};
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      grid.positions.push_back({float(i), height(i, j), float(j)});
      grid.colours.push_back(Vec4(1.f));
    }
  return grid;
}

float Ridge(int i, int j) { return 0.3f * float(i % 2) + 0.1f * float(j); }
// Over a hill and through a valley along every line, so coarse edges run above and below fine ones.
float Hilly(int i, int j) { return 2.f * std::sin(float(i) * 0.9f) * std::cos(float(j) * 0.8f) + 0.4f * float(j % 2); }

TEST(TerrainChunks, FarPiecesKeepTheOutlineAndTheGridsPointsAndSkirtOutward) {
  const content::TerrainGrid grid = Grid(9, Ridge);
  struct Case {
    int cells;
    std::size_t surface, skirt;  // triangles
  } cases[] = {{8, 4 * 4 * 2, 16 * 2},  // samples 0 2 4 6 8 each way
               {7, 4 * 4 * 2, 16 * 2}};  // 0 2 4 6 7: the last point is always kept
  for (const Case& c : cases) {
    const auto full = content::TerrainChunk(grid, 0, 0, c.cells, 1, kStrides);
    const auto far = content::TerrainChunk(grid, 0, 0, c.cells, 2, kStrides);
    ASSERT_EQ(far->triangles().size(), 3 * (c.surface + c.skirt)) << c.cells;
    EXPECT_EQ(far->bounds().center.x, full->bounds().center.x) << c.cells;
    // Every point of the far piece's surface (5 × 5, written first) is a point of the grid.
    for (std::size_t k = 0; k < 25; ++k) {
      const Vec3& p = far->vertices()[k];
      const float rounded = std::round(p.x);
      EXPECT_EQ(p.x, rounded);
      EXPECT_NEAR(p.y, Ridge(int(rounded), 0) + 0.1f * p.z, 1e-5f) << p.x << " " << p.z;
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

TEST(TerrainChunks, OnFlatGroundOnlyCoarsePiecesSkirtAndOnlyByTheMargin) {
  const content::TerrainGrid grid = Grid(9, [](int, int) { return 2.f; });
  const auto full = content::TerrainChunk(grid, 0, 0, 8, 1, kStrides);
  const auto far = content::TerrainChunk(grid, 0, 0, 8, 4, kStrides);
  EXPECT_EQ(full->triangles().size(), 3u * 8u * 8u * 2u);
  EXPECT_EQ(far->triangles().size(), 3u * (2u * 2u * 2u + 8u * 2u));
  EXPECT_NEAR(far->bounds().center.y - far->bounds().extents.y, 2.f - content::kSkirtMargin, 1e-5f);
}

// The lowest point the piece's skirt reaches on the vertical line x = 4 at z (its top where
// it hangs none): the skirts' triangles are those standing in that plane.
float LowestAt(const Mesh& mesh, float z, float top) {
  float lowest = top;
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  for (std::size_t k = 0; k < t.size(); k += 3) {
    const Vec3 p[3] = {v[t[k]], v[t[k + 1]], v[t[k + 2]]};
    if (std::any_of(std::begin(p), std::end(p), [](const Vec3& q) { return std::abs(q.x - 4.f) > 1e-5f; })) continue;
    for (int e = 0; e < 3; ++e) {
      const Vec3 a = p[e], b = p[(e + 1) % 3];
      if ((a.z - z) * (b.z - z) > 0.f || a.z == b.z) continue;
      lowest = std::min(lowest, a.y + (b.y - a.y) * (z - a.z) / (b.z - a.z));
    }
  }
  return lowest;
}

// The edge x = 4 as a piece at `stride` draws it over z in [0, 4]: straight between its points.
float DrawnAt(const content::TerrainGrid& grid, int stride, float z) {
  const int a = std::min(int(z) / stride * stride, 4), b = std::min(a + stride, 4);
  const auto h = [&](int j) { return grid.positions[std::size_t(j) * 9u + 4u].y; };
  return b == a ? h(a) : h(a) + (h(b) - h(a)) * (z - float(a)) / float(b - a);
}

TEST(TerrainChunks, NoPairOfNeighboursAtAnyTwoStridesLeavesACrack) {
  const content::TerrainGrid grid = Grid(9, Hilly);
  for (int a : kStrides)
    for (int b : kStrides) {
      const auto west = content::TerrainChunk(grid, 0, 0, 4, a, kStrides);
      const auto east = content::TerrainChunk(grid, 4, 0, 4, b, kStrides);
      for (float z = 0.f; z <= 4.f; z += 0.25f) {
        const float topWest = DrawnAt(grid, a, z), topEast = DrawnAt(grid, b, z);
        // The higher edge's skirt reaches below the lower edge, by at least half the margin.
        const Mesh& higher = topWest > topEast ? *west : *east;
        const float low = std::min(topWest, topEast), high = std::max(topWest, topEast);
        if (high - low < 1e-4f) continue;
        EXPECT_LE(LowestAt(higher, z, high), low - 0.5f * content::kSkirtMargin)
            << "strides " << a << " | " << b << " at z " << z;
      }
    }
}

}  // namespace
}  // namespace kb
