#include "platform/nav/NavMeshSurface.h"

#include <chrono>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshSource.h"

namespace kb {
namespace {

// Built meshes by geometry fingerprint, for the life of the process: a map is built once.
// The geometry is gathered into the same arrays each time (megabytes on the big maps).
struct Cache {
  std::map<std::uint64_t, std::shared_ptr<const NavMesh>> meshes;
  int builds = 0;
  NavMeshGeometry geometry;
};
Cache& TheCache() {
  static Cache cache;
  return cache;
}

}  // namespace

void NavMeshSurface::Awake() {
  Cache& cache = TheCache();
  NavMeshGeometry& geometry = cache.geometry;
  CollectNavMeshGeometry(scene(), nullptr, geometry);
  const std::uint64_t key = geometry.Fingerprint();
  NavMeshService& service = scene().Service<NavMeshService>();
  if (auto found = cache.meshes.find(key); found != cache.meshes.end()) {
    service.mesh = found->second;
    return;
  }
  const auto begin = std::chrono::steady_clock::now();
  service.mesh = NavMesh::Build(geometry, settings);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  ++cache.builds;
  if (!service.mesh) return;
  cache.meshes[key] = service.mesh;
  Log::Info("navigation mesh of '{}' built in {:.0f} ms: {} polygons from {} triangles", scene().name(), ms,
            service.mesh->polygonCount(), geometry.triangles.size() / 3);
}

const NavMesh* NavMeshSurface::Of(const Scene& scene) {
  const NavMeshService* service = scene.FindService<NavMeshService>();
  return service != nullptr ? service->mesh.get() : nullptr;
}

void NavMeshSurface::ClearCache() { TheCache().meshes.clear(); }
int NavMeshSurface::buildCount() { return TheCache().builds; }

}  // namespace kb
