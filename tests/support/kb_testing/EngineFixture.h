#pragma once
// The small headless fixture every component test uses: an engine with a build list of
// scenes made by lambdas, a fixed frame time, and helpers to run frames or seconds. Each
// starts a fresh run: the session's values are back at their start.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "session/Session.h"

namespace kb::testing {

class EngineFixture {
 public:
  explicit EngineFixture(float frameSeconds = 1.f / 60.f) : frameSeconds_(frameSeconds) { Session::Current().Reset(); }

  // Builds a one-scene build list from `build` and loads it.
  Scene& Load(const std::function<void(Scene&)>& build, std::string name = "Test") {
    engine.SetBuildList({{std::move(name), build}});
    engine.LoadSceneNow(0);
    return engine.activeScene();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(frameSeconds_);
  }
  // Runs frames until `seconds` of real frame time have passed.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / frameSeconds_ + 0.5)); }
  Scene& scene() { return engine.activeScene(); }
  // Makes the engine count as drawing its frames (a stand-in display that draws nothing), for
  // tests of work done only for the looks.
  void DrawFrames() {
    struct StandInDisplay final : EngineSystem {
      bool DrawsFrames() const override { return true; }
    };
    engine.AddSystem<StandInDisplay>();
  }
  float frameSeconds() const { return frameSeconds_; }

  Engine engine;

 private:
  float frameSeconds_;
};

}  // namespace kb::testing
