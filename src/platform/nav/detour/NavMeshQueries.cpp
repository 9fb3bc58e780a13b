// The NavMesh's queries over Detour.
#include <cstring>

#include "platform/core/BakeCache.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/detour/NavMeshData.h"

namespace kb {

// Each triangle brings three vertices of its own, so corners shared by neighbours are stored
// again: the first call writes indices 0, 1, 2, the second 3, 4, 5. `drivable` gets one entry per
// triangle and must stay in step with `triangles`.
void NavMeshGeometry::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, bool isDrivable) {
  const int first = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  triangles.insert(triangles.end(), {first, first + 1, first + 2});
  drivable.push_back(isDrivable);
}

// Chains three hashes, each seeded with the one before, so a change in vertices, indices or flags
// alters the result. Order counts as well: the same triangles added in another order are different
// input.
std::uint64_t NavMeshGeometry::Fingerprint() const {
  // Over the raw numbers: equal inputs give equal meshes.
  std::uint64_t h = BakeCache::Hash({reinterpret_cast<const unsigned char*>(vertices.data()), vertices.size() * sizeof(Vec3)});
  h = BakeCache::Hash({reinterpret_cast<const unsigned char*>(triangles.data()), triangles.size() * sizeof(int)}, h);
  const std::vector<unsigned char> flags(drivable.begin(), drivable.end());
  return BakeCache::Hash(flags, h);
}

NavMesh::NavMesh(std::unique_ptr<detour::NavMeshData> data) : data_(std::move(data)) {}
NavMesh::~NavMesh() = default;

int NavMesh::polygonCount() const { return data_->polygonCount; }

// `reach` is how far from `point` to search along each axis, to either side. Detour can succeed
// and still find no polygon, leaving `ref` at 0, so both outcomes are tested.
std::optional<Vec3> NavMesh::NearestPoint(const Vec3& point, const Vec3& reach) const {
  dtPolyRef ref = 0;
  Vec3 nearest{0.f};
  if (dtStatusFailed(data_->query->findNearestPoly(&point.x, &reach.x, &data_->filter, &ref, &nearest.x)) || ref == 0)
    return std::nullopt;
  return nearest;
}

std::optional<detour::PolygonRoute> detour::NavMeshData::Plan(const Vec3& from, const Vec3& to) const {
  const Vec3 reach{2.f, 4.f, 2.f};
  PolygonRoute route;
  dtPolyRef endRef = 0;
  // The statuses are not looked at: both refs start at 0, and a search that finds nothing within
  // `reach` leaves its ref at 0 for the test below.
  query->findNearestPoly(&from.x, &reach.x, &filter, &route.startRef, &route.start.x);
  query->findNearestPoly(&to.x, &reach.x, &filter, &endRef, &route.end.x);
  if (route.startRef == 0 || endRef == 0) return std::nullopt;
  route.polygons.resize(kMaxRoutePolygons);
  int count = 0;
  // When the destination can't be reached, Detour still returns a path, to the polygon it found
  // nearest to it. The last polygon may therefore differ from `endRef`.
  query->findPath(route.startRef, endRef, &route.start.x, &route.end.x, &filter, route.polygons.data(), &count,
                  kMaxRoutePolygons);
  if (count == 0) return std::nullopt;
  route.polygons.resize(static_cast<std::size_t>(count));
  // Cut off from the destination: end as near it as the last polygon comes.
  if (route.polygons.back() != endRef) query->closestPointOnPoly(route.polygons.back(), &to.x, &route.end.x, nullptr);
  return route;
}

std::vector<Vec3> NavMesh::FindRoute(const Vec3& from, const Vec3& to) const {
  const auto route = data_->Plan(from, to);
  if (!route) return {};
  std::vector<Vec3> corners(detour::kMaxRoutePolygons);
  int cornerCount = 0;
  // Pulls the polygon corridor tight into corner points, start and end included. Detour writes
  // packed floats, which relies on Vec3 being three floats in a row.
  data_->query->findStraightPath(&route->start.x, &route->end.x, route->polygons.data(),
                                 static_cast<int>(route->polygons.size()), &corners.front().x, nullptr, nullptr,
                                 &cornerCount, detour::kMaxRoutePolygons);
  corners.resize(static_cast<std::size_t>(cornerCount));
  return corners;
}

std::vector<std::vector<Vec3>> NavMesh::PolygonOutlines() const {
  std::vector<std::vector<Vec3>> out;
  const dtNavMesh& mesh = *data_->mesh;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    // Tile slots that hold no tile have a null header.
    if (tile == nullptr || tile->header == nullptr) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      if (poly.getType() != DT_POLYTYPE_GROUND) continue;
      std::vector<Vec3>& outline = out.emplace_back();
      for (int v = 0; v < poly.vertCount; ++v) {
        // Polygon vertices are indices into the tile's flat float array, three floats each: vertex
        // 5 starts at float 15.
        const float* at = &tile->verts[poly.verts[v] * 3];
        outline.emplace_back(at[0], at[1], at[2]);
      }
    }
  }
  return out;
}

}  // namespace kb
