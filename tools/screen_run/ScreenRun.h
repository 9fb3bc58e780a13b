#pragma once
// What the hand-run tools that play the game in a real window share: opening that window
// on the game's scenes, and stepping frames and saving pictures of the screen.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace kb {
class DisplaySystem;
}  // namespace kb

namespace kb::tools {

// A window of width x height on `engine`, without vsync or a frame cap, with the house ads
// and the game's scenes; null (and a message naming `tool`) when there is no display.
DisplaySystem* OpenGameWindow(Engine& engine, int width, int height, const char* tool);

class ScreenRun {
 public:
  static constexpr float kFrameSeconds = 1.f / 60.f;

  ScreenRun(Engine& engine, DisplaySystem& display, std::filesystem::path out)
      : engine_(engine), display_(display), out_(std::move(out)) {}

  void Wait(double seconds);
  // Steps frames until `done` holds, for up to `seconds`; whether it came to hold.
  bool WaitUntil(const std::function<bool()>& done, double seconds);
  // Saves the next frame as <out>/<name>.png and prints its path.
  void Shot(const std::string& name);

  // The active scene's object called `name` with a T on it, if it is active.
  template <class T>
  T* Find(const std::string& name) {
    for (const auto& object : engine_.activeScene().objects())
      if (object->name() == name && object->activeInHierarchy())
        if (T* found = object->GetComponent<T>()) return found;
    return nullptr;
  }

 protected:
  Engine& engine_;

 private:
  DisplaySystem& display_;
  std::filesystem::path out_;
};

}  // namespace kb::tools
