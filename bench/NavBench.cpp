// Navigation: building each map's mesh (what the first load of a map costs) and planning
// a route across the city.
#include <benchmark/benchmark.h>

#include "content/GameplayParts.h"
#include "kb_testing/EngineFixture.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSource.h"

namespace kb {
namespace {

struct Maps {
  Maps() {
    fx.Load([this](Scene& scene) { world = content::BuildGameplayWorld(scene); });
  }
  testing::EngineFixture fx;
  content::GameplayWorld world;
};

// 0 the city, 1 the off-road map, 2 both as the gameplay scene builds them.
void BM_NavMeshBuild(benchmark::State& state) {
  Maps maps;
  const GameObject* root = state.range(0) == 0   ? maps.world.city.getOrNull()
                           : state.range(0) == 1 ? maps.world.offRoad.getOrNull()
                                                 : nullptr;
  const NavMeshGeometry geometry = CollectNavMeshGeometry(maps.fx.scene(), root);
  int polygons = 0;
  for (auto _ : state) {
    auto mesh = NavMesh::Build(geometry, {});
    polygons = mesh ? mesh->polygonCount() : 0;
    benchmark::DoNotOptimize(mesh);
  }
  state.SetLabel(state.range(0) == 0 ? "city" : state.range(0) == 1 ? "off-road" : "both maps");
  state.counters["polygons"] = polygons;
  state.counters["triangles"] = static_cast<double>(geometry.triangles.size() / 3);
}
BENCHMARK(BM_NavMeshBuild)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Corner to corner of the city, round its blocks.
void BM_NavPathQuery(benchmark::State& state) {
  Maps maps;
  const auto mesh = NavMesh::Build(CollectNavMeshGeometry(maps.fx.scene()), {});
  if (!mesh) {
    state.SkipWithError("no navigation mesh");
    return;
  }
  const Vec3 from{-150.f, 0.5f, -190.f}, to{120.f, 0.5f, 190.f};
  std::size_t corners = 0;
  for (auto _ : state) {
    const std::vector<Vec3> route = mesh->FindRoute(from, to);
    corners = route.size();
    benchmark::DoNotOptimize(route.data());
  }
  state.counters["corners"] = static_cast<double>(corners);
}
BENCHMARK(BM_NavPathQuery)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kb
