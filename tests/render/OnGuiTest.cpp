/*
 * Counts OnGUI calls on one component over three frames, once in an engine with a display and once
 * in a headless one. The component is created while the scene loads, and the tests keep a plain
 * pointer to it to read its counters after the frames have run.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/core/Scene.h"
#include "platform/presentation/DevGui.h"

namespace kb {
namespace {

// The vehicle's diagnostics panel, reduced to counting its calls.
class Diagnostics final : public Component {
 public:
  int calls = 0;
  bool shown = false;
  void OnGUI() override {
    ++calls;
    if (DevGui::Begin("Diagnostics")) {
      DevGui::Label("rpm 800");
      shown = true;
    }
    // End runs whatever Begin returned; only the contents depend on the result.
    DevGui::End();
  }
};

TEST(OnGui, RunsOncePerDrawnFrameAndOnlyThere) {
  testing::SceneFixture drawn;
  ASSERT_NE(drawn.display, nullptr) << "no GL context";
  Diagnostics* gui = nullptr;
  drawn.Load([&](Scene& scene) { gui = &scene.CreateGameObject("Bus").AddComponent<Diagnostics>(); });
  drawn.Frames(3);
  EXPECT_EQ(gui->calls, 3);
  EXPECT_TRUE(gui->shown);
  EXPECT_FALSE(DevGui::Button("outside OnGUI"));  // no frame open: a harmless no-op
}

TEST(OnGui, HeadlessRunsSkipIt) {
  testing::EngineFixture headless;
  Diagnostics* gui = nullptr;
  headless.Load([&](Scene& scene) { gui = &scene.CreateGameObject("Bus").AddComponent<Diagnostics>(); });
  headless.Frames(3);
  EXPECT_EQ(gui->calls, 0);
}

}  // namespace
}  // namespace kb
