#pragma once
// The SDL window with its OpenGL 3.3 core context. Without a display SDL's offscreen
// video driver still gives a GL context, so tests and `--screenshot` runs need no X.
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

union SDL_Event;
struct SDL_Window;

namespace kb {

struct WindowOptions {
  std::string title = "Kerbside";
  glm::ivec2 size{1280, 720};
  bool resizable = true;
  bool hidden = false;     // tests and benchmarks draw into a window nobody sees
  bool vsync = true;       // when the driver refuses, Present caps the frame rate instead
  int frameCap = 60;       // frames per second when vsync is off or unavailable; 0 = none
  bool waitForGpu = false; // finish drawing before presenting (honest frame times in benchmarks)
};

class Window {
 public:
  // Null (with the reason logged) when SDL or the GL context cannot start.
  static std::unique_ptr<Window> Open(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Drains SDL's queue; window events (resize, F11, close) are handled here first and
  // every event is then passed on. Returns false once the player closed the window.
  bool PollEvents(const std::function<void(const SDL_Event&)>& onEvent);
  // Shows the frame, then waits out the rest of the frame cap when vsync is off.
  void Present();
  void SetFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  // The drawable size in pixels (what GL renders into).
  glm::ivec2 drawableSize() const;
  bool focused() const { return focused_; }
  // The SDL window and GL context, for the ImGui backends.
  void* sdlWindow() const { return window_; }
  void* glContext() const { return context_; }

 private:
  Window() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  bool focused_ = true;
  bool vsyncOn_ = false;
  int frameCap_ = 0;
  bool waitForGpu_ = false;
  unsigned long long lastPresent_ = 0;
};

}  // namespace kb
