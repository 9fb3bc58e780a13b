#pragma once
// A mesh seen from all round (a building) regrouped by the way its faces turn, so the view
// can skip the groups turned away from it (FacingCone.h).
#include <cstddef>
#include <vector>

namespace kb {

class Mesh;

// Splits each sub-mesh of `mesh` that `split` marks (a two-sided one never turns away: it
// stays whole) into groups by the axis its faces turn to (±x, ±y, ±z, and one for the
// slanted rest), a sub-mesh each with its cone. A group of fewer than `fewest`
// triangles rides with the slanted rest, as a draw of its own would cost more than skipping
// it saves. Each group gets its vertices to itself, one after another: a software driver
// shades the whole span of a draw's indices. Returns, for each new sub-mesh, the sub-mesh it
// came from (whose material it keeps).
std::vector<int> GroupByFacing(Mesh& mesh, const std::vector<bool>& split, std::size_t fewest);

}  // namespace kb
