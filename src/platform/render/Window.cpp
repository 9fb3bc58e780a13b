/*
 * Opens an SDL window with an OpenGL context, feeds its events to the caller and paces the frames.
 * Open returns null after logging if video, the window or the context fails. Each frame is then
 * expected to drain PollEvents, draw, and call Present, which swaps the buffers and sleeps off
 * spare time when a frame cap is in force.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/core/Log.h"

namespace kb {

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Error("SDL video could not start: {}", SDL_GetError());
    return nullptr;
  }
  SDL_InitSubSystem(SDL_INIT_SENSOR);  // optional: most desktops have no accelerometer
  // SDL reads these attributes when it creates the window and context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  std::unique_ptr<Window> window(new Window());
  window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, options.size.x, options.size.y, flags);
  if (window->window_ == nullptr) {
    Log::Error("The game window could not be created: {}", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    return nullptr;
  }
  window->context_ = SDL_GL_CreateContext(window->window_);
  // Returning here destroys the half-built Window, whose destructor copes with a null context.
  if (window->context_ == nullptr) {
    Log::Error("No OpenGL 3.3 core context: {} (update the graphics driver, or run with --headless)",
               SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(window->window_, window->context_);
  // Counts as on only if the driver accepts the interval; otherwise the interval is set to 0 and
  // the frame cap takes over.
  window->vsyncOn_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!window->vsyncOn_) SDL_GL_SetSwapInterval(0);
  // With vsync the swap already paces the frames, so the cap is turned off.
  window->frameCap_ = window->vsyncOn_ ? 0 : options.frameCap;
  window->waitForGpu_ = options.waitForGpu;
  window->lastPresent_ = SDL_GetPerformanceCounter();
  Log::Info("Window {}x{} on {} ({}, GL {})", options.size.x, options.size.y,
            SDL_GetCurrentVideoDriver(), reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return window;
}

Window::~Window() {
  // The context goes before the window it was made for, and the video subsystem last.
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

// Empties the whole queue even after a quit or close request, then returns false if one was seen.
// Events handled here are still passed on to onEvent.
bool Window::PollEvents(const std::function<void(const SDL_Event&)>& onEvent) {
  bool open = true;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) open = false;
    // Key repeats are ignored, or holding F11 would keep flipping the mode.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
      SetFullscreen(!fullscreen_);
    }
    if (event.type == SDL_WINDOWEVENT) {
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
    }
    if (onEvent) onEvent(event);
  }
  return open;
}

void Window::Present() {
  // Blocks until the GPU has finished the frame's commands, so queued work does not pile up behind
  // the swap.
  if (waitForGpu_) glFinish();
  SDL_GL_SwapWindow(window_);
  if (frameCap_ <= 0) return;
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 budget = frequency / static_cast<Uint64>(frameCap_);
  const Uint64 elapsed = SDL_GetPerformanceCounter() - lastPresent_;
  // Multiplied before dividing to keep the milliseconds: with a cap of 60 and 1,000,000 ticks a
  // second, the budget is 16,666; after 10,000 ticks the remaining 6,666 give a 6 ms sleep.
  if (elapsed < budget) SDL_Delay(static_cast<Uint32>((budget - elapsed) * 1000 / frequency));
  // Read after the sleep, so the next frame's time is measured from here.
  lastPresent_ = SDL_GetPerformanceCounter();
}

void Window::SetFullscreen(bool on) {
  // The desktop variant keeps the display's current mode. The flag changes only on success, so the
  // next F11 toggles from the real state.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
    fullscreen_ = on;
  } else {
    Log::Error("Fullscreen could not be {}: {}", on ? "entered" : "left", SDL_GetError());
  }
}

// The size in pixels, which on a high-DPI display can be larger than the window size asked for.
glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

}  // namespace kb
