#include "platform/render/FacingGroups.h"

#include <algorithm>
#include <array>

namespace kb {
namespace {

// A face turned further than this from its nearest axis (cos 30°) is slanted: it would widen
// that axis's cone for every face in it.
constexpr float kAxisCosine = 0.866f;
constexpr std::size_t kSlanted = 6;
constexpr std::size_t kAxes = kSlanted + 1;

// The group of a face whose unit normal is `n` (zero for a face without area: slanted).
std::uint8_t AxisGroup(glm::vec3 n) {
  constexpr float kLeast = kAxisCosine * kAxisCosine;
  for (int i = 0; i < 3; ++i)
    if (n[i] * n[i] >= kLeast && n[i] != 0.0f) return static_cast<std::uint8_t>(2 * i + (n[i] < 0.0f ? 1 : 0));
  return kSlanted;
}

// What one sub-mesh's triangles turn to, worked out once for both the grouping and the cones.
struct Faces {
  std::vector<std::uint8_t> axis;   // a triangle each
  std::vector<glm::vec3> normal;    // a triangle each: its FaceNormal
  std::vector<std::uint32_t> byAxis;  // the triangles sorted by axis, in their order within each
  std::array<std::size_t, kAxes + 1> start{};  // where each axis's run of `byAxis` begins

  void Sort(const std::vector<glm::vec3>& p, const std::vector<std::uint32_t>& t) {
    const std::size_t count = t.size() / 3;
    axis.resize(count);
    normal.resize(count);
    byAxis.resize(count);
    std::array<std::size_t, kAxes> size{};
    for (std::size_t k = 0; k < count; ++k) {
      normal[k] = FaceNormal(p, &t[3 * k]);
      axis[k] = AxisGroup(normal[k]);
      ++size[axis[k]];
    }
    start[0] = 0;
    for (std::size_t g = 0; g < kAxes; ++g) start[g + 1] = start[g] + size[g];
    std::array<std::size_t, kAxes> next;
    std::copy(start.begin(), start.end() - 1, next.begin());
    for (std::size_t k = 0; k < count; ++k) byAxis[next[axis[k]]++] = static_cast<std::uint32_t>(k);
  }
  std::size_t Size(std::size_t g) const { return start[g + 1] - start[g]; }
};

}  // namespace

FacingGroups GroupByFacing(const std::vector<glm::vec3>& positions,
                           const std::vector<std::vector<std::uint32_t>>& triangles, const std::vector<bool>& split,
                           std::size_t fewest) {
  constexpr std::uint32_t kUnseen = ~0u;
  FacingGroups out;
  // A vertex two groups share is copied into each; most of a building's are not.
  out.positions.reserve(positions.size());
  out.order.reserve(positions.size());
  std::vector<std::uint32_t> renumber(positions.size(), kUnseen);
  Faces faces;
  std::vector<glm::vec3> groupNormals;
  for (std::size_t sub = 0; sub < triangles.size(); ++sub) {
    const std::vector<std::uint32_t>& t = triangles[sub];
    faces.Sort(positions, t);
    // Each group as the runs of axes it takes: an axis of its own, or the slanted rest with
    // every axis too small (or not to be split) after it.
    const bool whole = sub >= split.size() || !split[sub];
    std::vector<std::vector<std::size_t>> groups;
    std::vector<std::size_t> slanted{kSlanted};
    for (std::size_t g = 0; g < kSlanted; ++g) {
      if (faces.Size(g) == 0) continue;
      if (whole || faces.Size(g) < fewest) slanted.push_back(g);
      else groups.push_back({g});
    }
    groups.push_back(std::move(slanted));
    for (const std::vector<std::size_t>& runs : groups) {
      std::size_t size = 0;
      for (std::size_t g : runs) size += faces.Size(g);
      if (size == 0) continue;
      const std::size_t first = out.order.size();
      std::vector<std::uint32_t> group(3 * size);
      groupNormals.resize(size);
      std::size_t written = 0;
      for (std::size_t g : runs)
        for (std::size_t s = faces.start[g]; s < faces.start[g + 1]; ++s) {
          const std::uint32_t k = faces.byAxis[s];
          groupNormals[written / 3] = faces.normal[k];
          for (std::size_t corner = 3 * k; corner < 3 * k + 3; ++corner) {
            const std::uint32_t i = t[corner];
            if (renumber[i] == kUnseen || renumber[i] < first) {
              renumber[i] = static_cast<std::uint32_t>(out.order.size());
              out.order.push_back(i);
              out.positions.push_back(positions[i]);
            }
            group[written++] = renumber[i];
          }
        }
      out.cones.push_back(ConeOf(out.positions.data() + first, out.order.size() - first, groupNormals));
      out.triangles.push_back(std::move(group));
      out.source.push_back(static_cast<int>(sub));
    }
  }
  return out;
}

}  // namespace kb
