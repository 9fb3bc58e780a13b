#include "platform/render/FacingGroups.h"

#include <array>
#include <cstdint>

#include <glm/geometric.hpp>

#include "platform/render/FacingCone.h"
#include "platform/render/Mesh.h"

namespace kb {
namespace {

// A face turned further than this from its nearest axis (cos 30°) is slanted: it would widen
// that axis's cone for every face in it.
constexpr float kAxisCosine = 0.866f;
constexpr std::size_t kSlanted = 6;
// As the least size of a group: none is that big, so all ride together.
constexpr std::size_t kWhole = ~std::size_t{0} / 4;

// The group of a face whose normal, of any length, is `n` (compared squared: no root).
std::size_t AxisGroup(glm::vec3 n) {
  const float least = kAxisCosine * kAxisCosine * glm::dot(n, n);
  for (int i = 0; i < 3; ++i)
    if (n[i] * n[i] >= least && n[i] != 0.0f) return static_cast<std::size_t>(2 * i + (n[i] < 0.0f ? 1 : 0));
  return kSlanted;
}

using Groups = std::array<std::vector<std::uint32_t>, kSlanted + 1>;

Groups Split(const std::vector<glm::vec3>& positions, const std::vector<std::uint32_t>& triangles, std::size_t fewest) {
  Groups groups;
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const glm::vec3 &a = positions[triangles[i]], &b = positions[triangles[i + 1]], &c = positions[triangles[i + 2]];
    std::vector<std::uint32_t>& group = groups[AxisGroup(glm::cross(b - a, c - a))];
    group.push_back(triangles[i]);
    group.push_back(triangles[i + 1]);
    group.push_back(triangles[i + 2]);
  }
  std::vector<std::uint32_t>& slanted = groups[kSlanted];
  for (std::size_t g = 0; g < kSlanted; ++g)
    if (!groups[g].empty() && groups[g].size() < 3 * fewest) {
      slanted.insert(slanted.end(), groups[g].begin(), groups[g].end());
      groups[g].clear();
    }
  return groups;
}

template <typename T>
bool WholeOrAbsent(const std::vector<T>& attribute, std::size_t vertexCount) {
  return attribute.empty() || attribute.size() == vertexCount;
}

// `from`'s values in the order `order` names them (none when it has none).
template <typename T>
std::vector<T> Reordered(const std::vector<T>& from, const std::vector<std::uint32_t>& order) {
  if (from.empty()) return from;
  std::vector<T> to;
  to.reserve(order.size());
  for (std::uint32_t i : order) to.push_back(from[i]);
  return to;
}

}  // namespace

std::vector<int> GroupByFacing(Mesh& mesh, const std::vector<bool>& split, std::size_t fewest) {
  constexpr std::uint32_t kUnseen = ~0u;
  const std::size_t vertexCount = mesh.vertexCount();
  std::vector<int> source;
  // An attribute given for only some vertices reads the rest as defaults, which a new order
  // would scramble: such a mesh stays as it is, without cones.
  if (!WholeOrAbsent(mesh.normals(), vertexCount) || !WholeOrAbsent(mesh.tangents(), vertexCount) ||
      !WholeOrAbsent(mesh.colors(), vertexCount) || !WholeOrAbsent(mesh.uv(), vertexCount) ||
      !WholeOrAbsent(mesh.jointIndices(), vertexCount) || !WholeOrAbsent(mesh.jointWeights(), vertexCount)) {
    for (int sub = 0; sub < mesh.subMeshCount(); ++sub) source.push_back(sub);
    return source;
  }
  std::vector<std::uint32_t> order;  // the old vertex behind each new one
  order.reserve(vertexCount);
  std::vector<std::uint32_t> renumber(vertexCount, kUnseen);
  std::vector<std::vector<std::uint32_t>> groups;
  for (int sub = 0; sub < mesh.subMeshCount(); ++sub)
    for (std::vector<std::uint32_t>& group :
         Split(mesh.vertices(), mesh.triangles(sub),
               static_cast<std::size_t>(sub) < split.size() && split[static_cast<std::size_t>(sub)] ? fewest : kWhole)) {
      if (group.empty()) continue;
      // A vertex two groups share is copied into each, so every group's span is its own.
      const std::size_t first = order.size();
      for (std::uint32_t& i : group) {
        if (renumber[i] == kUnseen || renumber[i] < first) {
          renumber[i] = static_cast<std::uint32_t>(order.size());
          order.push_back(i);
        }
        i = renumber[i];
      }
      groups.push_back(std::move(group));
      source.push_back(sub);
    }
  mesh.SetVertices(Reordered(mesh.vertices(), order));
  mesh.SetNormals(Reordered(mesh.normals(), order));
  mesh.SetTangents(Reordered(mesh.tangents(), order));
  mesh.SetColors(Reordered(mesh.colors(), order));
  mesh.SetUV(Reordered(mesh.uv(), order));
  mesh.SetJointIndices(Reordered(mesh.jointIndices(), order));
  mesh.SetJointWeights(Reordered(mesh.jointWeights(), order));
  mesh.SetSubMeshCount(static_cast<int>(groups.size()));
  for (std::size_t g = 0; g < groups.size(); ++g) mesh.SetTriangles(std::move(groups[g]), static_cast<int>(g));
  mesh.ComputeFacing();
  return source;
}

}  // namespace kb
