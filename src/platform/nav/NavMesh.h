#pragma once
// NavMesh: the drivable surface of a map as convex polygons, built once from the map's
// triangles (NavMeshGeometry) and then only queried: nearest point, routes between points,
// the polygons for the debug view. Immutable once built, so scenes of the same map share one.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace kb {

namespace detour {
struct NavMeshData;
}

// How finely the surface is sampled and what a vehicle needs of it (m, degrees).
struct NavMeshBuildSettings {
  float cellSize = 0.5f;        // horizontal sampling; walls move by up to this much
  float cellHeight = 0.2f;      // vertical sampling
  float agentRadius = 1.5f;     // clearance kept from walls and drops: half a bus (2.55 m) and a margin
  float agentHeight = 2.0f;     // free space needed above the surface
  float agentMaxClimb = 0.4f;   // kerb height a vehicle can drive over
  float agentMaxSlope = 30.f;   // steepest drivable ground
};

// Triangles in world space. Drivable triangles become the mesh where they face up within
// the slope limit and have room above; the others (buildings, walls, water) only block.
struct NavMeshGeometry {
  std::vector<Vec3> vertices;
  std::vector<int> triangles;          // three vertex indices per triangle
  std::vector<bool> drivable;          // one per triangle

  void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, bool isDrivable);
  // A stable fingerprint of the geometry, so a cache can tell two maps apart.
  std::uint64_t Fingerprint() const;
};

class NavMesh {
 public:
  // Builds the mesh; nullptr (with the reason logged) when there is nothing drivable.
  static std::shared_ptr<const NavMesh> Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  int polygonCount() const;
  // The point of the mesh nearest `point`, searched within `reach` horizontally and
  // vertically; nothing when no polygon is that close.
  std::optional<Vec3> NearestPoint(const Vec3& point, const Vec3& reach) const;
  // A straightened route from `from` to `to` (both snapped onto the mesh), start and end
  // included; empty when either point is off the mesh. When `to` cannot be reached the
  // route ends at the reachable point nearest it.
  std::vector<Vec3> FindRoute(const Vec3& from, const Vec3& to) const;
  // Each polygon's outline, for drawing.
  std::vector<std::vector<Vec3>> PolygonOutlines() const;

  detour::NavMeshData& data() const { return *data_; }

 private:
  explicit NavMesh(std::unique_ptr<detour::NavMeshData> data);
  std::unique_ptr<detour::NavMeshData> data_;
};

}  // namespace kb
