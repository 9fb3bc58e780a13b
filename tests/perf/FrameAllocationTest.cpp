#include <gtest/gtest.h>

#include "game_flow/MenuManager.h"
#include "game_flow/SceneIndex.h"
#include "kb_testing/AllocationCounter.h"
#include "kb_testing/HeadlessGame.h"

namespace kb {
namespace {

// Level 1 headless with the bus driving: once the level has settled (its start sequences,
// the traffic set off, the first layout), a frame makes no heap allocation. The bus pulls
// away gently so the window holds no gear change: a shift is an event, and the sequence that
// runs it is a coroutine made then (its sound is a kept source).
TEST(FrameAllocations, SteadyHeadlessGameplayFrameAllocatesNothing) {
  Engine engine;
  testing::InstallGame(engine);
  MenuManager::levelNumber = 1;
  engine.LoadSceneNow(kGameplayScene);
  testing::BusDriver driver(engine);
  ASSERT_NE(driver.car, nullptr);
  driver.car->AIController = true;
  driver.gas = 0.4f;
  for (int i = 0; i < 300; ++i) {
    driver.Tick();
    engine.Frame(1.f / 60.f);
  }
  const std::uint64_t before = testing::AllocationCount();
  constexpr int kFrames = 120;
  for (int i = 0; i < kFrames; ++i) {
    driver.Tick();
    engine.Frame(1.f / 60.f);
  }
  EXPECT_EQ(testing::AllocationCount() - before, 0u) << "heap allocations in " << kFrames << " steady frames";
}

}  // namespace
}  // namespace kb
