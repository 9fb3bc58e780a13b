// A frame of level 1 with the bus driving, as the player's program runs it: headless (the
// whole frame with input, UI and the null audio), drawn into a hidden window, and the world
// alone without the presentation systems (the scene's components and physics). Each reports
// its heap allocations per frame: the game's and engine's (operator new) and, apart, those of
// the C libraries under the engine (malloc from the GL driver, physics and audio).
#include <benchmark/benchmark.h>

#include "game_flow/MenuManager.h"
#include "game_flow/SceneIndex.h"
#include "kb_testing/AllocationCounter.h"
#include "kb_testing/HeadlessGame.h"
#include "platform/core/Log.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kSettleFrames = 180;

void DriveLevelOne(benchmark::State& state, kb::Engine& engine) {
  kb::MenuManager::levelNumber = 1;
  engine.LoadSceneNow(kb::kGameplayScene);
  kb::testing::BusDriver driver(engine, 300);
  if (!driver.car) return state.SkipWithError("the gameplay scene has no bus (are the game's assets in place?)");
  driver.car->AIController = true;
  for (int i = 0; i < kSettleFrames; ++i) engine.Frame(kFrame);
  const std::uint64_t before = kb::testing::AllocationCount();
  const std::uint64_t cBefore = kb::testing::CAllocationCount();
  for (auto _ : state) {
    driver.Tick();
    engine.Frame(kFrame);
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(kb::testing::AllocationCount() - before),
                                                      benchmark::Counter::kAvgIterations);
  if (kb::testing::CAllocationsCounted())
    state.counters["C allocs/frame"] = benchmark::Counter(
        static_cast<double>(kb::testing::CAllocationCount() - cBefore), benchmark::Counter::kAvgIterations);
}

void BM_GameplayFrame(benchmark::State& state) {
  kb::Engine engine;
  kb::testing::InstallGame(engine);
  DriveLevelOne(state, engine);
}
BENCHMARK(BM_GameplayFrame);

void BM_GameplayWorldStep(benchmark::State& state) {
  kb::Engine engine;
  engine.SetBuildList(kb::content::GameScenes());
  DriveLevelOne(state, engine);
}
BENCHMARK(BM_GameplayWorldStep);

void BM_RenderedGameplayFrame(benchmark::State& state) {
  kb::Engine engine;
  if (kb::testing::InstallGame(engine, kb::testing::Drawn::InHiddenWindow) == nullptr)
    return state.SkipWithError("no GL context");
  DriveLevelOne(state, engine);
}
BENCHMARK(BM_RenderedGameplayFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
