#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "game_flow/MenuManager.h"
#include "game_flow/SceneIndex.h"
#include "kb_testing/AllocationCounter.h"
#include "kb_testing/HeadlessGame.h"
#include "passengers/RouteGuide.h"
#include "platform/prefs/Prefs.h"
#include "platform/presentation/DisplaySystem.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"

namespace kb {
namespace {

constexpr float kFrame = 1.f / 60.f;

// Level 1 with the bus driving at full throttle, put back every few seconds, played until
// it has settled (its start sequences, the traffic set off, the first layout and draw, the
// first gear change's sound loaded and its source made).
testing::BusDriver SettledLevelOne(Engine& engine) {
  Prefs::OpenInMemory();
  MenuManager::levelNumber = 1;
  engine.LoadSceneNow(kGameplayScene);
  testing::BusDriver driver(engine);
  if (driver.car == nullptr) return driver;
  driver.car->AIController = true;
  bool shifted = false;
  for (int i = 0; i < 300 || (i < 1500 && (!shifted || driver.car->state.changingGear)); ++i) {
    driver.Tick();
    engine.Frame(kFrame);
    shifted = shifted || driver.car->state.changingGear;
  }
  EXPECT_TRUE(shifted && !driver.car->state.changingGear) << "no first gear change to settle on";
  return driver;
}

// Once settled, a headless frame makes no heap allocation; the window holds gear changes up
// and down.
TEST(FrameAllocations, SteadyHeadlessGameplayFrameAllocatesNothing) {
  Engine engine;
  testing::InstallGame(engine);
  testing::BusDriver driver = SettledLevelOne(engine);
  ASSERT_NE(driver.car, nullptr);
  const std::uint64_t before = testing::AllocationCount();
  constexpr int kFrames = 600;
  int shifts = 0;
  for (int i = 0; i < kFrames; ++i) {
    const bool wasChanging = driver.car->state.changingGear;
    driver.Tick();
    engine.Frame(kFrame);
    shifts += driver.car->state.changingGear && !wasChanging;
  }
  const std::uint64_t allocations = testing::AllocationCount() - before;
  EXPECT_GE(shifts, 2) << "the window should hold gear changes";
  EXPECT_EQ(allocations, 0u) << shifts << " shifts; heap allocations in " << kFrames << " steady frames";
}

// Drawn into a small hidden window, a frame allocates nothing in game or engine code while
// the route guide's distance line changes and the smoke grows to its most (a burst fills
// every particle system on screen half way through). A frame that draws a mesh for the first
// time (a traffic truck coming into view) makes its GPU copy then, once a process: such
// frames are left out and counted. What the C libraries underneath allocate (the GL driver
// above all) is reported, not held to zero.
TEST(FrameAllocations, RenderedGameplayFrameAllocatesNothingWhileTextAndParticlesChange) {
#if defined(__SANITIZE_ADDRESS__)
  // The software GL driver leaves a few small blocks behind over this long drawn run, and its
  // module is unloaded before the leak check can name it, so no suppression reaches them.
  // The count this test holds is a plain build's figure; the sanitizers see drawn frames in the
  // flow and render tests.
  GTEST_SKIP() << "allocation counts are held in the plain builds";
#endif
  Engine engine;
  DisplaySystem* display = testing::InstallGame(engine, testing::Drawn::InHiddenWindow, {320, 180});
  if (display == nullptr) GTEST_SKIP() << "no GL context";
  testing::BusDriver driver = SettledLevelOne(engine);
  ASSERT_NE(driver.car, nullptr);
  Scene& scene = engine.activeScene();
  const RouteGuide* guide = scene.FindObjectOfType<RouteGuide>();
  ASSERT_NE(guide, nullptr);
  std::vector<ParticleSystem*> smoke = scene.FindObjectsOfType<ParticleSystem>();
  std::erase_if(smoke, [](const ParticleSystem* p) { return p->particleCount() == 0; });
  ASSERT_FALSE(smoke.empty()) << "no particles on screen to grow";
  std::set<std::string> lines;

  // Counted around the frames alone, so the test's own note of the lines is left out.
  std::uint64_t allocations = 0, cAllocations = 0;
  int counted = 0;
  constexpr int kFrames = 240;
  for (int i = 0; i < kFrames; ++i) {
    const std::uint64_t meshes = display->renderer().meshesMade();
    const std::uint64_t before = testing::AllocationCount(), cBefore = testing::CAllocationCount();
    if (i == kFrames / 2)
      for (ParticleSystem* p : smoke) p->Emit(p->main.maxParticles);
    driver.Tick();
    engine.Frame(kFrame);
    const std::uint64_t made = testing::AllocationCount() - before, cMade = testing::CAllocationCount() - cBefore;
    if (display->renderer().meshesMade() == meshes) {
      allocations += made;
      cAllocations += cMade;
      ++counted;
    }
    lines.insert(guide->nextStop->text);
  }
  EXPECT_GE(lines.size(), 3u) << "the distance line should change in the window";
  EXPECT_GE(counted, kFrames * 9 / 10) << "too many frames drew a mesh for the first time";
  EXPECT_EQ(allocations, 0u) << "heap allocations in " << counted << " drawn frames";
  if (testing::CAllocationsCounted())
    std::printf("C library allocations (the GL driver, physics, audio): %llu in %d drawn frames\n",
                static_cast<unsigned long long>(cAllocations), counted);
}

}  // namespace
}  // namespace kb
