// Builds a NavMesh with Recast: rasterise the map's triangles into voxels, keep the drivable
// tops with room above and clearance around, cut them into regions and convex polygons,
// and hand those to Detour tile by tile (squares of kTileCells, so no polygon spans a field).
// The packed tiles are kept in the user's cache, so a map seen before loads without the
// voxel work.
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/BakeCache.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/detour/NavMeshData.h"

namespace kb {
namespace {

// A deleter that carries the library's free function in its type, so BuildTile's early returns
// release what has been allocated so far.
template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Freer<T, Free>>;

// Faces up within the slope limit, whichever way the triangle is wound.
bool Flat(const Vec3& a, const Vec3& b, const Vec3& c, float maxSlopeDegrees) {
  // The normal's upward share is compared with the cosine of the limit: at 30 degrees that is
  // about 0.866, so a 20 degree slope (0.94) passes and a 45 degree one (0.71) does not. A
  // triangle without area has a zero normal and is rejected before the division.
  const Vec3 n = glm::cross(b - a, c - a);
  const float length = glm::length(n);
  return length > 0.f && std::abs(n.y) / length >= std::cos(glm::radians(maxSlopeDegrees));
}

std::shared_ptr<const NavMesh> Fail(const char* step) {
  Log::Error("navigation mesh: {} failed; the vehicles have no routes on this map", step);
  return nullptr;
}

// Raised whenever the build changes what it makes from the same input.
constexpr std::uint32_t kBuildVersion = 2;
// Cells along a tile's side. Tiles bound the polygons: over open ground one polygon would
// otherwise span the whole field, and a route planned across such polygons (from their
// middles) can take the long way round an obstacle that the straight way passes.
constexpr int kTileCells = 96;
constexpr int kSearchNodes = 8192;  // route search nodes: the tiled mesh has many polygons

// The key is taken over raw bytes, so neither struct may contain padding, whose content is
// undefined. Now `inputs` is 4 + 4 + 8 bytes and the settings are six floats. The first hash is
// fed into the second, so version, geometry and settings all count.
std::uint64_t CacheKey(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
  const struct {
    std::uint32_t version = kBuildVersion;
    std::int32_t detourVersion = DT_NAVMESH_VERSION;
    std::uint64_t geometry;
  } inputs{.geometry = geometry.Fingerprint()};
  const auto bytes = [](const auto& value) {
    return std::span(reinterpret_cast<const unsigned char*>(&value), sizeof value);
  };
  return BakeCache::Hash(bytes(settings), BakeCache::Hash(bytes(inputs)));
}

// The mesh over `tiles` (each packed by dtCreateNavMeshData, from dtAlloc; the mesh takes
// them); null when Detour refuses one.
std::unique_ptr<detour::NavMeshData> FromTiles(const dtNavMeshParams& params, const std::vector<std::span<unsigned char>>& tiles) {
  auto data = std::make_unique<detour::NavMeshData>();
  data->mesh = dtAllocNavMesh();
  // `added` counts the tiles the mesh has taken and will free itself. If the third of five is
  // refused it stays at 2, and the loop below frees tiles 2, 3 and 4. If init fails it stays at 0
  // and all are freed. Either way the caller must not use the tiles again.
  std::size_t added = 0;
  const bool ok = data->mesh != nullptr && dtStatusSucceed(data->mesh->init(&params));
  for (; ok && added < tiles.size(); ++added)
    if (dtStatusFailed(data->mesh->addTile(tiles[added].data(), static_cast<int>(tiles[added].size()), DT_TILE_FREE_DATA, 0,
                                           nullptr)))
      break;
  for (std::size_t i = added; i < tiles.size(); ++i) dtFree(tiles[i].data());  // the ones the mesh did not take
  if (!ok || added < tiles.size()) return nullptr;
  data->query = dtAllocNavMeshQuery();
  if (dtStatusFailed(data->query->init(data->mesh, kSearchNodes))) return nullptr;
  data->filter.setIncludeFlags(detour::kDrivableFlag);
  const dtNavMesh& mesh = *data->mesh;
  // The slots are a power of two, so some may be unused; those have no header and are skipped.
  for (int t = 0; t < mesh.getMaxTiles(); ++t)
    if (const dtMeshTile* tile = mesh.getTile(t); tile != nullptr && tile->header != nullptr)
      data->polygonCount += tile->header->polyCount;
  return data;
}

// The cache holds the mesh's parameters, then each tile as its size and its bytes.
std::vector<unsigned char> Pack(const dtNavMeshParams& params, const std::vector<std::span<unsigned char>>& tiles) {
  // FromCache must read exactly this layout, so a change here needs a new kBuildVersion. Two tiles
  // of 100 and 60 bytes take 4 + 100 + 4 + 60 = 168 bytes after the parameters.
  std::vector<unsigned char> out(sizeof params);
  std::memcpy(out.data(), &params, sizeof params);
  for (const auto& tile : tiles) {
    const auto size = static_cast<std::uint32_t>(tile.size());
    const auto* sizeBytes = reinterpret_cast<const unsigned char*>(&size);
    out.insert(out.end(), sizeBytes, sizeBytes + sizeof size);
    out.insert(out.end(), tile.begin(), tile.end());
  }
  return out;
}

// Null means a cache miss, whether the entry is absent, cut short or empty, and Build then makes
// the mesh anew.
std::unique_ptr<detour::NavMeshData> FromCache(std::uint64_t key) {
  const auto bytes = BakeCache::Read("navmesh", key);
  if (!bytes || bytes->size() < sizeof(dtNavMeshParams)) return nullptr;
  dtNavMeshParams params;
  std::memcpy(&params, bytes->data(), sizeof params);
  std::vector<std::span<unsigned char>> tiles;
  bool whole = true;
  for (std::size_t at = sizeof params; at < bytes->size();) {
    std::uint32_t size = 0;
    if (at + sizeof size > bytes->size()) whole = false;
    else std::memcpy(&size, bytes->data() + at, sizeof size);
    at += sizeof size;
    // A size that was cut off, is zero or runs past the end spoils the whole entry, since where
    // the next tile begins can no longer be known.
    if (!whole || size == 0 || at + size > bytes->size()) {
      whole = false;
      break;
    }
    // Each tile is copied into memory from dtAlloc because the mesh later releases it with
    // Detour's own free.
    auto* tile = static_cast<unsigned char*>(dtAlloc(static_cast<int>(size), DT_ALLOC_PERM));
    if (tile == nullptr) {
      whole = false;
      break;
    }
    std::memcpy(tile, bytes->data() + at, size);
    tiles.emplace_back(tile, size);
    at += size;
  }
  // A partly read entry is dropped whole, as using it would leave holes in the map.
  if (!whole || tiles.empty()) {
    for (const auto& tile : tiles) dtFree(tile.data());
    return nullptr;
  }
  return FromTiles(params, tiles);
}

// One tile's polygons, packed for Detour (from dtAlloc); empty when nothing drivable is left
// on it, or when a step fails (`failed` then names it).
std::span<unsigned char> BuildTile(rcContext& ctx, const rcConfig& cfg, const NavMeshGeometry& geometry,
                                   const std::vector<int>& triangles, const std::vector<unsigned char>& areas,
                                   const NavMeshBuildSettings& s, int tx, int tz, const char*& failed) {
  // The indices still refer to the whole map's vertices, so all of them are passed along with only
  // this tile's triangles. `areas` holds one entry per triangle, which is why it gives the count.
  const float* vertices = &geometry.vertices.front().x;
  const int vertexCount = static_cast<int>(geometry.vertices.size());
  const int triangleCount = static_cast<int>(areas.size());
  Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
  if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    failed = "the voxel grid";
    return {};
  }
  // Triangles that are not drivable are rasterised too, with the null area, so buildings and walls
  // fill voxels and block what is under or inside them.
  if (!rcRasterizeTriangles(&ctx, vertices, vertexCount, triangles.data(), areas.data(), triangleCount, *solid,
                            cfg.walkableClimb)) {
    failed = "rasterising";
    return {};
  }
  // The order matters: the first filter makes low steps such as kerbs walkable again and would
  // undo the ledge filter's work if it ran after it. The last one removes spans without enough
  // room above.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  Owned<rcCompactHeightfield, rcFreeCompactHeightfield> compact(rcAllocCompactHeightfield());
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
    failed = "compacting";
    return {};
  }
  // The compact form now holds what the later steps need, so the voxel grid is freed early to keep
  // peak memory down.
  solid.reset();
  // Each step works on the result of the one before: eroding first keeps the clearance out of the
  // regions, and regions grow from the distance field. `failed` must be null on entry, or the test
  // below would give up on a good tile.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) failed = "eroding";
  else if (!rcBuildDistanceField(&ctx, *compact)) failed = "the distance field";
  else if (!rcBuildRegions(&ctx, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) failed = "regions";
  if (failed != nullptr) return {};

  Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
  if (!rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    failed = "contours";
    return {};
  }
  Owned<rcPolyMesh, rcFreePolyMesh> polys(rcAllocPolyMesh());
  if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) {
    failed = "polygons";
    return {};
  }
  // No polygons is not a failure: `failed` stays null and the caller goes on to the next tile.
  if (polys->npolys == 0) return {};
  // Recast leaves the flags at zero, and the query filter set in FromTiles would then pass over
  // every polygon.
  for (int i = 0; i < polys->npolys; ++i) polys->flags[i] = detour::kDrivableFlag;

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  // These three are in metres, taken from the settings, not the cell counts in `cfg`.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  params.tileX = tx;
  // Detour calls the second ground axis y; here it is z.
  params.tileY = tz;
  // Recast has already taken the border off these bounds, so they are the tile's own square and
  // not the wider one in `cfg`.
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* tile = nullptr;
  int tileSize = 0;
  if (!dtCreateNavMeshData(&params, &tile, &tileSize)) {
    failed = "packing the polygons";
    return {};
  }
  return {tile, static_cast<std::size_t>(tileSize)};
}

}  // namespace

// Tries the cache first, then marks the drivable triangles, lays a grid of tiles over the map and
// builds them one by one. Failures and maps without drivable ground are not cached, so another
// call does the work again.
std::shared_ptr<const NavMesh> NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s) {
  const std::uint64_t key = CacheKey(geometry, s);
  if (auto cached = FromCache(key)) return std::shared_ptr<const NavMesh>(new NavMesh(std::move(cached)));
  const int triangleCount = static_cast<int>(geometry.triangles.size() / 3);
  // Every triangle starts as an obstacle; one that is marked drivable but too steep stays one.
  std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
  bool anyDrivable = false;
  for (int t = 0; t < triangleCount; ++t) {
    const auto at = [&](int k) { return geometry.vertices[static_cast<std::size_t>(geometry.triangles[3 * t + k])]; };
    if (geometry.drivable[static_cast<std::size_t>(t)] && Flat(at(0), at(1), at(2), s.agentMaxSlope)) {
      areas[static_cast<std::size_t>(t)] = RC_WALKABLE_AREA;
      anyDrivable = true;
    }
  }
  // Past this point there is at least one triangle, so taking the first vertex below is valid.
  if (!anyDrivable) {
    Log::Error("navigation mesh: the scene has no drivable ground; mark roads and ground with NavMeshArea");
    return nullptr;
  }

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Rounding leans towards caution: height and radius go up, climb goes down. A radius of 1.5 m in
  // 0.4 m cells is 3.75 and becomes 4 cells, while a climb of 0.5 m in 0.2 m steps is 2.5 and
  // becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(12.f / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  // Areas are in cells: with 0.5 m cells, 64 cells are 16 square metres and 400 are 100. Smaller
  // patches are dropped, though Recast keeps those touching a tile's border, as they may go on
  // next door.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = kTileCells;
  cfg.borderSize = cfg.walkableRadius + 3;  // voxels past the tile's edge, so its edge meets the next tile's
  // With a radius of 3 cells the border is 6, so each side is 96 + 12 = 108 cells.
  cfg.width = cfg.height = cfg.tileSize + 2 * cfg.borderSize;
  float bmin[3], bmax[3];
  rcCalcBounds(&geometry.vertices.front().x, static_cast<int>(geometry.vertices.size()), bmin, bmax);
  int cellsX = 0, cellsZ = 0;
  rcCalcGridSize(bmin, bmax, cfg.cs, &cellsX, &cellsZ);
  // Rounds up so that a partly filled last tile is included: 500 cells need 6 tiles.
  const int tilesX = (cellsX + kTileCells - 1) / kTileCells, tilesZ = (cellsZ + kTileCells - 1) / kTileCells;
  // Tiles and polygons share 22 bits of a polygon reference. A grid of 6 x 5 = 30 tiles needs 5
  // bits, which gives 32 slots and leaves 17 bits, or 131072 polygons a tile. At the limit of 14
  // bits only 256 polygons a tile remain.
  const int tileBits = std::max(1, static_cast<int>(std::ceil(std::log2(static_cast<double>(tilesX * tilesZ)))));
  if (tileBits > 14) return Fail("tiling (the map is too large)");

  dtNavMeshParams params{};
  rcVcopy(params.orig, bmin);
  // The side leaves out the border, since it is the spacing of the grid: 96 cells of 0.5 m are 48
  // m.
  params.tileWidth = params.tileHeight = kTileCells * cfg.cs;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (22 - tileBits);

  // Each triangle's extent across the ground, to hand a tile only the triangles over it.
  std::vector<std::array<float, 4>> extents(static_cast<std::size_t>(triangleCount));
  for (int t = 0; t < triangleCount; ++t) {
    auto& e = extents[static_cast<std::size_t>(t)];
    e = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
         -std::numeric_limits<float>::max()};
    for (int k = 0; k < 3; ++k) {
      const Vec3& v = geometry.vertices[static_cast<std::size_t>(geometry.triangles[3 * t + k])];
      e = {std::min(e[0], v.x), std::min(e[1], v.z), std::max(e[2], v.x), std::max(e[3], v.z)};
    }
  }

  std::vector<std::span<unsigned char>> tiles;
  std::vector<int> tileTriangles;
  std::vector<unsigned char> tileAreas;
  rcContext ctx(false);
  const char* failed = nullptr;
  for (int tz = 0; tz < tilesZ && failed == nullptr; ++tz)
    for (int tx = 0; tx < tilesX && failed == nullptr; ++tx) {
      rcConfig tile = cfg;
      // Neighbouring tiles overlap by the border on each side. With 48 m tiles and a 3 m border,
      // tile 1 covers 45 m to 99 m from the map's edge, which is 108 cells of 0.5 m and matches
      // `cfg.width`.
      const float border = static_cast<float>(cfg.borderSize) * cfg.cs, side = params.tileWidth;
      tile.bmin[0] = bmin[0] + static_cast<float>(tx) * side - border;
      tile.bmin[1] = bmin[1];
      tile.bmin[2] = bmin[2] + static_cast<float>(tz) * side - border;
      tile.bmax[0] = bmin[0] + static_cast<float>(tx + 1) * side + border;
      tile.bmax[1] = bmax[1];
      tile.bmax[2] = bmin[2] + static_cast<float>(tz + 1) * side + border;
      tileTriangles.clear();
      tileAreas.clear();
      for (int t = 0; t < triangleCount; ++t) {
        const auto& e = extents[static_cast<std::size_t>(t)];
        // Compares bounding rectangles, so a slanted triangle may be kept without touching the
        // tile; rasterising clips it away. Triangles that just touch the edge are kept.
        if (e[0] > tile.bmax[0] || e[2] < tile.bmin[0] || e[1] > tile.bmax[2] || e[3] < tile.bmin[2]) continue;
        tileTriangles.insert(tileTriangles.end(), geometry.triangles.begin() + 3 * t, geometry.triangles.begin() + 3 * t + 3);
        tileAreas.push_back(areas[static_cast<std::size_t>(t)]);
      }
      if (tileTriangles.empty()) continue;
      auto built = BuildTile(ctx, tile, geometry, tileTriangles, tileAreas, s, tx, tz, failed);
      // An empty result means either nothing drivable or a failure; in the second case `failed` is
      // set and ends both loops.
      if (!built.empty()) tiles.push_back(built);
    }
  // No mesh owns the finished tiles yet, so they must be freed here.
  if (failed != nullptr) {
    for (const auto& tile : tiles) dtFree(tile.data());
    return Fail(failed);
  }
  if (tiles.empty()) {
    Log::Error("navigation mesh: no drivable polygon is left once walls and drops are cleared");
    return nullptr;
  }
  // Packing must come before FromTiles, which hands the tiles' memory to the mesh, lets Detour
  // write links into it, and frees it on failure.
  BakeCache::Write("navmesh", key, Pack(params, tiles));
  auto data = FromTiles(params, tiles);
  if (!data) return Fail("loading the polygons");
  // The constructor is private, so std::make_shared could not call it.
  return std::shared_ptr<const NavMesh>(new NavMesh(std::move(data)));
}

}  // namespace kb
