// Builds a NavMesh with Recast: rasterise the map's triangles into voxels, keep the drivable
// tops with room above and clearance around, cut them into regions and convex polygons,
// and hand those to Detour as one tile (our maps are a few hundred metres across and flat,
// well inside one tile's vertex limit). The packed tile is kept in the user's cache, so a map
// seen before loads without the voxel work.
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <span>

#include "platform/core/BakeCache.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/detour/NavMeshData.h"

namespace kb {
namespace {

template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Freer<T, Free>>;

// Faces up within the slope limit, whichever way the triangle is wound.
bool Flat(const Vec3& a, const Vec3& b, const Vec3& c, float maxSlopeDegrees) {
  const Vec3 n = glm::cross(b - a, c - a);
  const float length = glm::length(n);
  return length > 0.f && std::abs(n.y) / length >= std::cos(glm::radians(maxSlopeDegrees));
}

std::shared_ptr<const NavMesh> Fail(const char* step) {
  Log::Error("navigation mesh: {} failed; the vehicles have no routes on this map", step);
  return nullptr;
}

// Raised whenever the build changes what it makes from the same input.
constexpr std::uint32_t kBuildVersion = 1;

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

// Takes the packed tile (from dtAlloc); null when Detour refuses it.
std::unique_ptr<detour::NavMeshData> FromTile(unsigned char* tile, int tileSize) {
  auto data = std::make_unique<detour::NavMeshData>();
  data->mesh = dtAllocNavMesh();
  if (dtStatusFailed(data->mesh->init(tile, tileSize, DT_TILE_FREE_DATA))) {
    dtFree(tile);
    return nullptr;
  }
  data->query = dtAllocNavMeshQuery();
  if (dtStatusFailed(data->query->init(data->mesh, 4096))) return nullptr;
  data->filter.setIncludeFlags(detour::kDrivableFlag);
  const dtMeshTile* loaded = static_cast<const dtNavMesh*>(data->mesh)->getTile(0);
  data->polygonCount = loaded != nullptr && loaded->header != nullptr ? loaded->header->polyCount : 0;
  return data;
}

std::unique_ptr<detour::NavMeshData> FromCache(std::uint64_t key) {
  const auto bytes = BakeCache::Read("navmesh", key);
  if (!bytes || bytes->empty()) return nullptr;
  auto* tile = static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes->size()), DT_ALLOC_PERM));
  if (tile == nullptr) return nullptr;
  std::memcpy(tile, bytes->data(), bytes->size());
  return FromTile(tile, static_cast<int>(bytes->size()));
}

}  // namespace

std::shared_ptr<const NavMesh> NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s) {
  const std::uint64_t key = CacheKey(geometry, s);
  if (auto cached = FromCache(key)) return std::shared_ptr<const NavMesh>(new NavMesh(std::move(cached)));
  const int triangleCount = static_cast<int>(geometry.triangles.size() / 3);
  std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
  bool anyDrivable = false;
  for (int t = 0; t < triangleCount; ++t) {
    const auto at = [&](int k) { return geometry.vertices[static_cast<std::size_t>(geometry.triangles[3 * t + k])]; };
    if (geometry.drivable[static_cast<std::size_t>(t)] && Flat(at(0), at(1), at(2), s.agentMaxSlope)) {
      areas[static_cast<std::size_t>(t)] = RC_WALKABLE_AREA;
      anyDrivable = true;
    }
  }
  if (!anyDrivable) {
    Log::Error("navigation mesh: the scene has no drivable ground; mark roads and ground with NavMeshArea");
    return nullptr;
  }

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(12.f / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  const float* vertices = &geometry.vertices.front().x;
  const int vertexCount = static_cast<int>(geometry.vertices.size());
  rcCalcBounds(vertices, vertexCount, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
  if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return Fail("the voxel grid");
  if (!rcRasterizeTriangles(&ctx, vertices, vertexCount, geometry.triangles.data(), areas.data(), triangleCount,
                            *solid, cfg.walkableClimb))
    return Fail("rasterising");
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  Owned<rcCompactHeightfield, rcFreeCompactHeightfield> compact(rcAllocCompactHeightfield());
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
    return Fail("compacting");
  solid.reset();
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) return Fail("eroding");
  if (!rcBuildDistanceField(&ctx, *compact)) return Fail("the distance field");
  if (!rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return Fail("regions");

  Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
  if (!rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return Fail("contours");
  Owned<rcPolyMesh, rcFreePolyMesh> polys(rcAllocPolyMesh());
  if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return Fail("polygons");
  if (polys->npolys == 0) {
    Log::Error("navigation mesh: no drivable polygon is left once walls and drops are cleared");
    return nullptr;
  }
  for (int i = 0; i < polys->npolys; ++i) polys->flags[i] = detour::kDrivableFlag;

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* tile = nullptr;
  int tileSize = 0;
  if (!dtCreateNavMeshData(&params, &tile, &tileSize)) return Fail("packing the polygons");

  BakeCache::Write("navmesh", key, std::span(tile, static_cast<std::size_t>(tileSize)));
  auto data = FromTile(tile, tileSize);
  if (!data) return Fail("loading the polygons");
  return std::shared_ptr<const NavMesh>(new NavMesh(std::move(data)));
}

}  // namespace kb
