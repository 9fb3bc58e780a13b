#pragma once
// A mesh seen from all round (a building) regrouped by the way its faces turn, so the view
// can skip the groups turned away from it (FacingCone.h).
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/render/FacingCone.h"

namespace kb {

// The sub-meshes of a mesh split into facing groups, over vertices in a new order.
struct FacingGroups {
  std::vector<glm::vec3> positions;                   // the vertices in their new order
  std::vector<std::uint32_t> order;                   // the old vertex behind each new one
  std::vector<std::vector<std::uint32_t>> triangles;  // a group each, over the new order
  std::vector<int> source;                            // the sub-mesh each group came from
  std::vector<FacingCone> cones;                      // a group each
};

// Splits each of `triangles` (a sub-mesh each, of whole triangles whose indices all name one
// of `positions`, as a Mesh's are) that `split` marks (a two-sided one never turns away: it
// stays whole) into groups by the axis its faces turn to (±x, ±y, ±z, and one for the slanted
// rest), a group each with its cone. A group of fewer than `fewest` triangles rides with the
// slanted rest, as a draw of its own would cost more than skipping it saves. Each group gets
// its vertices to itself, one after another: a software driver shades the whole span of a
// draw's indices. The caller moves the other attributes into the new order by `order`; every
// new vertex is used by a triangle.
FacingGroups GroupByFacing(const std::vector<glm::vec3>& positions,
                           const std::vector<std::vector<std::uint32_t>>& triangles, const std::vector<bool>& split,
                           std::size_t fewest);

}  // namespace kb
