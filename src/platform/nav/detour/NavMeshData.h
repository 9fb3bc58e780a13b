#pragma once
// What a NavMesh holds inside: Detour's mesh and one query object over it. Only the nav
// facility's own sources include this.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace kb::detour {

// Polygon flags: every polygon of our meshes is drivable.
inline constexpr unsigned short kDrivableFlag = 1;
inline constexpr int kMaxRoutePolygons = 1024;

// A route as polygons: from the mesh point nearest where it was asked from to the point
// nearest the destination it can reach.
struct PolygonRoute {
  dtPolyRef startRef = 0;
  Vec3 start{0.f}, end{0.f};
  std::vector<dtPolyRef> polygons;
};

struct NavMeshData {
  NavMeshData() = default;
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;
  ~NavMeshData() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }

  // Nothing when either point is off the mesh.
  std::optional<PolygonRoute> Plan(const Vec3& from, const Vec3& to) const;

  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;  // queries of one thread at a time (the main thread's)
  dtQueryFilter filter;
  int polygonCount = 0;
};

}  // namespace kb::detour
