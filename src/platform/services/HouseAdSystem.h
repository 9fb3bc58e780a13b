#pragma once
// Shows the advertising package's house ads: a banner strip at the top or bottom edge and
// full-screen panels promoting the game's own levels, with a countdown and a close button,
// over every scene. It also runs the panels' countdowns on real time, since ads show while
// the game is paused.
#include "platform/core/Engine.h"

namespace kb {

class HouseAdSystem final : public EngineSystem {
 public:
  void BeginFrame() override;
  void SceneLoaded(Scene& scene) override;
};

}  // namespace kb
