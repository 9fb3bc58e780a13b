#pragma once
// Feeds SDL's keyboard, mouse, touch, game-controller and sensor events into an
// InputState. Controllers are opened as they are plugged in and closed as they go.
// The owner initialises SDL (video, game controller, sensor) before creating it.
#include <glm/vec2.hpp>
#include <map>

#include "platform/input/InputState.h"

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Sensor;

namespace kb {

class SdlInputSource {
 public:
  explicit SdlInputSource(InputState& state);
  ~SdlInputSource();
  SdlInputSource(const SdlInputSource&) = delete;
  SdlInputSource& operator=(const SdlInputSource&) = delete;

  // windowSize is the drawable size in pixels, for the bottom-left origin and for
  // finger positions (which SDL reports as fractions of the window).
  void Handle(const SDL_Event& event, glm::ivec2 windowSize);
  // Copies controller axes and buttons and the accelerometer into the state.
  void Poll();

 private:
  int FingerPointerId(long long finger, bool allocate);
  void OpenController(int deviceIndex);

  InputState& state_;
  std::map<int, _SDL_GameController*> controllers_;  // by instance id
  std::map<long long, int> fingers_;                 // SDL finger id -> pointer id
  _SDL_Sensor* accelerometer_ = nullptr;
};

}  // namespace kb
