// Reading models from disk: the bus alone, and every committed model as a level's loading
// screen does it (the budget: all of them in under 200 ms in the release build). Each
// iteration empties the asset cache so that every file is read and converted again.
#include <benchmark/benchmark.h>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/model/Model.h"

namespace {

void BM_LoadBusModel(benchmark::State& state) {
  kb::Log::SetConsole(false);
  std::size_t triangles = 0;
  for (auto _ : state) {
    kb::Resources::ClearCache();
    const auto bus = kb::Models::TryLoad("models/city_bus");
    if (!bus) {
      state.SkipWithError("models/city_bus did not load");
      break;
    }
    triangles = bus->triangleCount();
  }
  state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_LoadBusModel)->Unit(benchmark::kMillisecond);

void BM_LoadAllModels(benchmark::State& state) {
  kb::Log::SetConsole(false);
  const auto paths = kb::Models::Committed();
  for (auto _ : state) {
    kb::Resources::ClearCache();
    for (const auto& path : paths) benchmark::DoNotOptimize(kb::Models::TryLoad(path));
  }
  state.counters["models"] = static_cast<double>(paths.size());
}
BENCHMARK(BM_LoadAllModels)->Unit(benchmark::kMillisecond);

}  // namespace
