#pragma once
// The off-road water's drawn surface over one terrain chunk: a sheet at the water's height
// whose colour and opacity follow the depth of the ground under each point, so the bed shows
// through the shallows (the fords, the banks) and the deep river reads dark and solid.
#include <memory>

#include "content/maps/TerrainChunks.h"

namespace kb::content {

// Deeper than this (metres) the water is at its darkest and most opaque.
inline constexpr float kWaterClearDepth = 2.f;

// The colour (display values) and opacity of water `depth` metres deep; at 0, clear enough
// to see the bank it laps.
Vec4 WaterTint(float depth);

// The surface over grid cells [i0, i0 + cells) × [j0, j0 + cells), at every `stride`-th point,
// `level` high in the grid's frame; only the cells where the ground dips under it. Null where
// none does.
std::shared_ptr<Mesh> WaterSurface(const TerrainGrid& grid, int i0, int j0, int cells, int stride, float level);

}  // namespace kb::content
