#include <gtest/gtest.h>

#include "game_flow/MenuManager.h"
#include "game_flow/SceneIndex.h"
#include "kb_testing/AllocationCounter.h"
#include "kb_testing/HeadlessGame.h"

namespace kb {
namespace {

// Level 1 headless with the bus driving: once the level has settled (its start sequences,
// the traffic set off, the first layout, the first gear change's sound), a frame makes no
// heap allocation. The bus runs at full throttle and is put back every few seconds, so the
// window holds gear changes up and down.
TEST(FrameAllocations, SteadyHeadlessGameplayFrameAllocatesNothing) {
  Engine engine;
  testing::InstallGame(engine);
  MenuManager::levelNumber = 1;
  engine.LoadSceneNow(kGameplayScene);
  testing::BusDriver driver(engine);
  ASSERT_NE(driver.car, nullptr);
  driver.car->AIController = true;
  // Settles, and goes on until a first gear change is over (its sound loaded, its source made).
  bool shifted = false;
  for (int i = 0; i < 300 || (i < 1500 && (!shifted || driver.car->state.changingGear)); ++i) {
    driver.Tick();
    engine.Frame(1.f / 60.f);
    shifted = shifted || driver.car->state.changingGear;
  }
  ASSERT_TRUE(shifted && !driver.car->state.changingGear) << "no first gear change to settle on";
  const std::uint64_t before = testing::AllocationCount();
  constexpr int kFrames = 600;
  int shifts = 0;
  for (int i = 0; i < kFrames; ++i) {
    const bool wasChanging = driver.car->state.changingGear;
    driver.Tick();
    engine.Frame(1.f / 60.f);
    shifts += driver.car->state.changingGear && !wasChanging;
  }
  const std::uint64_t allocations = testing::AllocationCount() - before;
  EXPECT_GE(shifts, 2) << "the window should hold gear changes";
  EXPECT_EQ(allocations, 0u) << shifts << " shifts; heap allocations in " << kFrames << " steady frames";
}

}  // namespace
}  // namespace kb
