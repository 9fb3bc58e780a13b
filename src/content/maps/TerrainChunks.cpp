#include "content/maps/TerrainChunks.h"

#include <algorithm>
#include <cstdint>

#include <glm/geometric.hpp>

#include "platform/render/Mesh.h"

namespace kb::content {

std::vector<int> GridSamples(int first, int last, int stride) {
  std::vector<int> at;
  for (int i = first; i < last; i += stride) at.push_back(i);
  at.push_back(last);
  return at;
}

void AppendCell(std::vector<std::uint32_t>& triangles, std::uint32_t a, std::uint32_t columns) {
  triangles.insert(triangles.end(), {a, a + columns, a + columns + 1, a, a + columns + 1, a + 1});
}

namespace {

// One grid line along a piece's edge: the points (first..last) of row or column `line`.
struct EdgeLine {
  const TerrainGrid& grid;
  bool alongI;  // the edge runs along i (a row) or along j (a column)
  int line, first, last;

  float Height(int q) const {
    const int i = alongI ? q : line, j = alongI ? line : q;
    return grid.positions[std::size_t(j) * std::size_t(grid.n) + std::size_t(i)].y;
  }
  // The height at point q of the edge as a piece drawn at `stride` has it: straight between
  // the two points it keeps on either side.
  float Drawn(int q, int stride) const {
    const int a = first + (q - first) / stride * stride;
    const int b = std::min(a + stride, last);
    if (b == a) return Height(a);
    const float t = float(q - a) / float(b - a);
    return Height(a) * (1.f - t) + Height(b) * t;
  }
};

}  // namespace

std::shared_ptr<Mesh> TerrainChunk(const TerrainGrid& grid, int i0, int j0, int cells, int stride,
                                   std::span<const int> strides) {
  const int n = grid.n, i1 = std::min(i0 + cells, n - 1), j1 = std::min(j0 + cells, n - 1);
  const std::vector<int> is = GridSamples(i0, i1, stride);
  const std::vector<int> js = GridSamples(j0, j1, stride);
  const auto columns = static_cast<std::uint32_t>(is.size()), rows = static_cast<std::uint32_t>(js.size());
  std::vector<Vec3> v;
  std::vector<Vec4> c;
  for (int j : js)
    for (int i : is) {
      const std::size_t at = std::size_t(j) * std::size_t(n) + std::size_t(i);
      v.push_back(grid.positions[at]);
      c.push_back(grid.colours[at]);
    }
  std::vector<std::uint32_t> t;
  for (std::uint32_t j = 0; j + 1 < rows; ++j)
    for (std::uint32_t i = 0; i + 1 < columns; ++i) AppendCell(t, j * columns + i, columns);
  auto mesh = std::make_shared<Mesh>(stride > 1 ? "OffroadTerrainFar" : "OffroadTerrain");
  mesh->SetVertices(v);
  mesh->SetColors(c);
  mesh->SetTriangles(t);
  mesh->RecalculateNormals();

  // The skirt: each step of the edge again, hanging down, lit as the ground above it; its
  // faces look outward, at a neighbour whose edge may run below this one's.
  struct Step {
    std::uint32_t from, to;  // mesh points, in order round the edge
    int q0, q1;              // their places along the edge's grid line
    EdgeLine edge;
  };
  std::vector<Step> steps;
  const EdgeLine south{grid, true, j0, i0, i1}, east{grid, false, i1, j0, j1};
  const EdgeLine north{grid, true, j1, i0, i1}, west{grid, false, i0, j0, j1};
  for (std::uint32_t i = 0; i + 1 < columns; ++i) steps.push_back({i, i + 1, is[i], is[i + 1], south});
  for (std::uint32_t j = 0; j + 1 < rows; ++j)
    steps.push_back({j * columns + columns - 1, (j + 1) * columns + columns - 1, js[j], js[j + 1], east});
  for (std::uint32_t i = columns - 1; i > 0; --i)
    steps.push_back({(rows - 1) * columns + i, (rows - 1) * columns + i - 1, is[i], is[i - 1], north});
  for (std::uint32_t j = rows - 1; j > 0; --j) steps.push_back({j * columns, (j - 1) * columns, js[j], js[j - 1], west});

  std::vector<Vec3> normals = mesh->normals();
  const Vec3 middle = (v.front() + v.back()) * 0.5f;
  for (const Step& s : steps) {
    // How far below this step any neighbour's edge runs, at each grid point along it: both
    // edges are straight between grid points, so the deepest dip is at one of them.
    float dip = 0.f;
    const int lo = std::min(s.q0, s.q1), hi = std::max(s.q0, s.q1);
    for (int q = lo; q <= hi; ++q) {
      const float own = s.edge.Drawn(q, stride);
      dip = std::max(dip, own - s.edge.Drawn(q, 1));
      for (int other : strides) dip = std::max(dip, own - s.edge.Drawn(q, other));
    }
    if (stride <= 1 && dip <= 0.f) continue;
    const float depth = dip + kSkirtMargin;
    const auto p0 = static_cast<std::uint32_t>(v.size()), q0 = p0 + 1, p1 = p0 + 2, q1 = p0 + 3;
    for (std::uint32_t top : {s.from, s.to}) {
      v.push_back(v[top]);
      v.push_back(v[top] - Vec3(0.f, depth, 0.f));
      c.insert(c.end(), {c[top], c[top]});
      normals.insert(normals.end(), {normals[top], normals[top]});
    }
    const Vec3 outward = (v[p0] + v[p1]) * 0.5f - middle;
    // Clockwise seen from outside: (b - a) × (c - a) points out.
    const bool out = glm::dot(glm::cross(v[p1] - v[p0], v[q1] - v[p0]), Vec3(outward.x, 0.f, outward.z)) > 0.f;
    if (out) t.insert(t.end(), {p0, p1, q1, p0, q1, q0});
    else t.insert(t.end(), {p0, q1, p1, p0, q0, q1});
  }
  mesh->SetVertices(std::move(v));
  mesh->SetNormals(std::move(normals));
  mesh->SetColors(std::move(c));
  mesh->SetTriangles(std::move(t));
  return mesh;
}

}  // namespace kb::content
