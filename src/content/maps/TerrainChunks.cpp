#include "content/maps/TerrainChunks.h"

#include <algorithm>
#include <cstdint>

#include <glm/geometric.hpp>

#include "platform/render/Mesh.h"

namespace kb::content {
namespace {

// first, first + stride, ... and always last.
std::vector<int> Samples(int first, int last, int stride) {
  std::vector<int> at;
  for (int i = first; i < last; i += stride) at.push_back(i);
  at.push_back(last);
  return at;
}

}  // namespace

std::shared_ptr<Mesh> TerrainChunk(const TerrainGrid& grid, int i0, int j0, int cells, int stride, float skirtDepth) {
  const int n = grid.n;
  const std::vector<int> is = Samples(i0, std::min(i0 + cells, n - 1), stride);
  const std::vector<int> js = Samples(j0, std::min(j0 + cells, n - 1), stride);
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
    for (std::uint32_t i = 0; i + 1 < columns; ++i) {
      const std::uint32_t a = j * columns + i;
      t.insert(t.end(), {a, a + columns, a + columns + 1, a, a + columns + 1, a + 1});
    }
  auto mesh = std::make_shared<Mesh>("OffroadTerrain");
  mesh->SetVertices(v);
  mesh->SetColors(c);
  mesh->SetTriangles(t);
  mesh->RecalculateNormals();
  if (stride <= 1) return mesh;

  // The skirt: each edge point again, `skirtDepth` lower, lit as the ground above it; its
  // faces look outward, toward the neighbour whose finer edge may stand above this one.
  std::vector<Vec3> normals = mesh->normals();
  std::vector<std::uint32_t> ring;  // the edge points once round, in order
  for (std::uint32_t i = 0; i + 1 < columns; ++i) ring.push_back(i);
  for (std::uint32_t j = 0; j + 1 < rows; ++j) ring.push_back(j * columns + columns - 1);
  for (std::uint32_t i = columns - 1; i > 0; --i) ring.push_back((rows - 1) * columns + i);
  for (std::uint32_t j = rows - 1; j > 0; --j) ring.push_back(j * columns);
  const Vec3 middle = (v.front() + v.back()) * 0.5f;
  const auto base = static_cast<std::uint32_t>(v.size());
  for (std::uint32_t k = 0; k < ring.size(); ++k) {
    const std::uint32_t top = ring[k];
    v.push_back(v[top]);
    v.push_back(v[top] - Vec3(0.f, skirtDepth, 0.f));
    c.insert(c.end(), {c[top], c[top]});
    normals.insert(normals.end(), {normals[top], normals[top]});
  }
  const auto count = static_cast<std::uint32_t>(ring.size());
  for (std::uint32_t k = 0; k < count; ++k) {
    const std::uint32_t p0 = base + 2 * k, q0 = p0 + 1, p1 = base + 2 * ((k + 1) % count), q1 = p1 + 1;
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
