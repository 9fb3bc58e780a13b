#pragma once
// The off-road ground's drawn pieces: a square of the height grid at full detail, or at
// every `stride`-th point for far away, with a skirt hanging from its edges wherever a
// neighbour drawn coarser or finer could leave a crack, so the cracks show ground, never sky.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace kb {
class Mesh;
}  // namespace kb

namespace kb::content {

// Points of an n × n grid, row by row (index j * n + i), in the terrain's own frame.
struct TerrainGrid {
  int n = 0;
  std::vector<Vec3> positions;
  std::vector<Vec4> colours;
};

// Grid lines first, first + stride, ... and always last: the points a piece drawn at
// `stride` keeps along one axis.
std::vector<int> GridSamples(int first, int last, int stride);

// The two triangles of the grid cell whose first corner is mesh point `corner`, in a mesh
// laid out `columns` points a row.
void AppendCell(std::vector<std::uint32_t>& triangles, std::uint32_t corner, std::uint32_t columns);

// How far a skirt reaches below the lowest edge a neighbour can have there: what the
// rasteriser's rounding could still show between two edges that meet exactly.
inline constexpr float kSkirtMargin = 0.1f;

// The piece covering grid cells [i0, i0 + cells) × [j0, j0 + cells), clamped to the grid,
// keeping every `stride`-th point (and always the piece's last). `strides` are those its
// neighbours may be drawn at: each step of its edges hangs a skirt as deep as any of them
// can dip below it there (plus the margin); a coarse piece skirts every step, a full one
// only where a coarser neighbour's edge runs lower (over a hilltop).
std::shared_ptr<Mesh> TerrainChunk(const TerrainGrid& grid, int i0, int j0, int cells, int stride,
                                   std::span<const int> strides);

}  // namespace kb::content
