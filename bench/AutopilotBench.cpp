// Every level played by the autopilot, headless, one after another in one process as the game
// plays them: each level's scene built, then played to its end at 60 frames a second of game
// time. Reports game seconds per wall second over all of them with the level builds counted
// ("x") and without ("x_play"), the builds' wall time, and each level's own figure, build
// included ("L01".."L20"). A level that does not end completed fails the benchmark.
// Run it on one core: `taskset -c 2 kerbside_bench --benchmark_filter=BM_AutopilotAllLevels`.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <string>

#include "game_flow/LevelResult.h"
#include "game_flow/MenuManager.h"
#include "game_flow/ProgressKeys.h"
#include "game_flow/SceneIndex.h"
#include "game_flow/Timer.h"
#include "kb_testing/HeadlessGame.h"
#include "platform/core/Time.h"
#include "session/Session.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
// Longer than the longest countdown: a level ends on its own, this only guards a hang.
constexpr double kGuardSeconds = 400.0;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void BM_AutopilotAllLevels(benchmark::State& state) {
  double game = 0.0, build = 0.0, wall = 0.0;
  for (auto _ : state) {
    kb::Session::Current().Reset();
    kb::Engine engine;
    kb::testing::InstallGame(engine);
    kb::Session::Current().settings.autopilot = true;
    for (int level = 1; level <= kb::ProgressKeys::kLastLevel; ++level) {
      // What the level-end buttons clear before the next level is chosen.
      kb::Timer::stop = false;
      kb::Timer::GameOverChecker = kb::Timer::kNothingPending;
      kb::MenuManager::levelNumber = level;
      const auto started = Clock::now();
      engine.LoadSceneNow(kb::kGameplayScene);
      const double built = SecondsSince(started);
      const double gameAtStart = kb::Time::timeAsDouble();
      // The first frame sets the level up and marks it running.
      do {
        engine.Frame(kFrame);
      } while (kb::levelResult == kb::LevelResult::Running && kb::Time::timeAsDouble() - gameAtStart < kGuardSeconds);
      const double played = kb::Time::timeAsDouble() - gameAtStart, took = SecondsSince(started);
      if (kb::levelResult != kb::LevelResult::Completed) {
        const std::string why =
            fmt::format("level {} ended {} after {:.0f} game s", level, kb::ToString(kb::levelResult), played);
        return state.SkipWithError(why.c_str());
      }
      game += played;
      build += built;
      wall += took;
      state.counters[fmt::format("L{:02}", level)] = played / took;
    }
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["game_s"] = game / runs;
  state.counters["build_s"] = build / runs;
  state.counters["x"] = game / wall;
  state.counters["x_play"] = game / (wall - build);
}
BENCHMARK(BM_AutopilotAllLevels)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
