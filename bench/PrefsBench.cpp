// The preference store's durable write (one fsync'd commit) and its read, and the per-frame
// questions the ad facade and the connectivity notice ask.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/prefs/Prefs.h"
#include "platform/services/AdMediation.h"
#include "platform/services/Reachability.h"

namespace {

// A store in a fresh directory under the system's temporary directory (set TMPDIR to measure
// another disk).
class TempStore {
 public:
  TempStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kerbside-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
    kb::Prefs::Open(dir_);
  }
  ~TempStore() {
    kb::Prefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::filesystem::path dir_;
};

void BM_PrefsSetIntDurable(benchmark::State& state) {
  TempStore store;
  int value = 0;
  for (auto _ : state) kb::Prefs::SetInt("UnLockedLevelsCity", ++value);
}
BENCHMARK(BM_PrefsSetIntDurable)->Unit(benchmark::kMicrosecond);

void BM_PrefsGetInt(benchmark::State& state) {
  TempStore store;
  kb::Prefs::SetInt("UnLockedLevelsCity", 4);
  for (auto _ : state) benchmark::DoNotOptimize(kb::Prefs::GetInt("UnLockedLevelsCity"));
}
BENCHMARK(BM_PrefsGetInt);

void BM_ReachabilityPerFrame(benchmark::State& state) {
  kb::Reachability::Current();  // the watcher's first scan is not a frame's cost
  for (auto _ : state) benchmark::DoNotOptimize(kb::Reachability::Current());
}
BENCHMARK(BM_ReachabilityPerFrame);

void BM_AdAvailabilityPerFrame(benchmark::State& state) {
  kb::AdMediation& ads = kb::AdMediation::Get();
  ads.Initialize();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ads.IsInterstitialAvailable());
    benchmark::DoNotOptimize(ads.IsRewardedVideoAvailable());
  }
}
BENCHMARK(BM_AdAvailabilityPerFrame);

}  // namespace
