#pragma once
// What the game program sets up to be seen and heard: the window (or none), input, UI,
// drawing, the developer overlay and the audio device, as engine systems in the order
// the frame needs them.
//
//   kb::PresentationOptions options;
//   options.headless = args.headless;
//   options.screenshotPath = args.screenshot;       // with screenshotFrame = N
//   kb::InstallPresentation(engine, options);
//   ... engine.Frame(dt) until engine.quitRequested()
#include <optional>
#include <string>

#include "platform/render/Window.h"

namespace kb {

class Engine;
class DisplaySystem;

struct PresentationOptions {
  bool headless = false;            // no window (unless a screenshot is asked for), no sound device
  std::optional<std::string> screenshotPath;  // write the frame numbered screenshotFrame here
  long screenshotFrame = 1;
  WindowOptions window;
  bool developerOverlay = false;    // frame statistics on screen from the start (F3 toggles)
};

// Adds the systems to the engine; returns the display, or null when there is no window
// (headless, or no GL context could be made: the game then runs without drawing).
DisplaySystem* InstallPresentation(Engine& engine, const PresentationOptions& options);

}  // namespace kb
