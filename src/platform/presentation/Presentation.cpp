#include "platform/presentation/Presentation.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/presentation/DisplaySystem.h"
#include "platform/render/ScreenCapture.h"
#include "platform/ui/UiSystem.h"

namespace kb {

DisplaySystem* InstallPresentation(Engine& engine, const PresentationOptions& options) {
  DisplaySystem* display = nullptr;
  // A screenshot needs drawing even in a headless run: it gets a window nobody sees.
  if (!options.headless || options.screenshotPath) {
    WindowOptions windowOptions = options.window;
    windowOptions.hidden = windowOptions.hidden || options.headless;
    if (auto window = Window::Open(windowOptions)) {
      if (auto renderer = Renderer::Create()) {
        display = &engine.AddSystem<DisplaySystem>(std::move(window), std::move(renderer));
        display->SetOverlay(options.developerOverlay);
        if (options.screenshotPath) display->ScheduleScreenshot(*options.screenshotPath, options.screenshotFrame);
      }
    }
    if (display == nullptr) Log::Error("Running without a picture: no window could be opened");
  }
  // Input first reads what the window delivered, then the UI routes it.
  engine.AddSystem<InputSystem>();
  engine.AddSystem<UiSystem>();
  engine.AddSystem<AudioSystem>(AudioSystem::OpenBackend(options.headless));
  return display;
}

}  // namespace kb
