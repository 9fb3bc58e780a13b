#pragma once
// The off-road ground's drawn pieces: a square of the height grid at full detail, or at
// every `stride`-th point for far away, with a skirt hanging from its edges so the cracks
// where a coarse piece meets a finer one show ground, never sky.
#include <memory>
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

// The piece covering grid cells [i0, i0 + cells) × [j0, j0 + cells), clamped to the grid.
// `stride` 1 is every point, without a skirt; a wider stride keeps every stride-th point
// (and always the piece's last) and adds a skirt `skirtDepth` metres deep.
std::shared_ptr<Mesh> TerrainChunk(const TerrainGrid& grid, int i0, int j0, int cells, int stride, float skirtDepth);

}  // namespace kb::content
