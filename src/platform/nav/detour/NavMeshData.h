#pragma once
// What a NavMesh holds inside: Detour's mesh and one query object over it. Only the nav
// facility's own sources include this.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace kb::detour {

// Polygon flags: every polygon of our meshes is drivable.
inline constexpr unsigned short kDrivableFlag = 1;
inline constexpr int kMaxRoutePolygons = 1024;

struct NavMeshData {
  NavMeshData() = default;
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;
  ~NavMeshData() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }

  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;  // queries of one thread at a time (the main thread's)
  dtQueryFilter filter;
  int polygonCount = 0;
};

}  // namespace kb::detour
