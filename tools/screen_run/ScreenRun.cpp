/*
 * Opens the game in a real window and moves it on in fixed sixtieths of a second. OpenGameWindow
 * prepares the engine first; the stepping calls then advance it through Engine::Frame, so game
 * time does not depend on how slowly frames are drawn.
 */
#include "screen_run/ScreenRun.h"

#include <iostream>

#include "content/BuildList.h"
#include "platform/core/Time.h"
#include "platform/presentation/DisplaySystem.h"
#include "platform/presentation/Presentation.h"
#include "platform/services/HouseAdSystem.h"

namespace kb::tools {

DisplaySystem* OpenGameWindow(Engine& engine, int width, int height, const char* tool) {
  PresentationOptions options;
  options.window.size = {width, height};
  options.window.vsync = false;
  options.window.frameCap = 0;
  DisplaySystem* display = InstallPresentation(engine, options);
  if (display == nullptr) {
    std::cerr << tool << " needs a window (run it under xvfb-run)\n";
    return nullptr;
  }
  engine.AddSystem<HouseAdSystem>();
  engine.SetBuildList(content::GameScenes());
  return display;
}

void ScreenRun::Wait(double seconds) {
  // The added half rounds to the nearest frame: 0.1 s gives 6 frames, where a quotient just under
  // 6 would be cut to 5.
  for (int i = 0; i < static_cast<int>(seconds / kFrameSeconds + 0.5); ++i) engine_.Frame(kFrameSeconds);
}

bool ScreenRun::WaitUntil(const std::function<bool()>& done, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds / kFrameSeconds); ++i) {
    if (done()) return true;
    engine_.Frame(kFrameSeconds);
  }
  return done();
}

void ScreenRun::Shot(const std::string& name) {
  const std::string path = (out_ / (name + ".png")).string();
  // Must be scheduled before the frame it names is stepped; each picture therefore costs one frame
  // of game time.
  display_.ScheduleScreenshot(path, Time::frameCount() + 1);
  engine_.Frame(kFrameSeconds);
  std::cout << "  " << path << "\n";
}

}  // namespace kb::tools
