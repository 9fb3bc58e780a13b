/*
 * Translates SDL events and device readings into calls on an InputState that it refers to but does
 * not own. Handle takes one event at a time and queues key, text, mouse and finger changes, while
 * Poll reads gamepads and the accelerometer as they stand when it is called. Both use the same map
 * of open controllers, which the constructor fills and device events keep current. The InputState
 * must stay alive while the source is used, and SDL must still be running when the destructor
 * closes the devices.
 */
#include "platform/input/SdlInputSource.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace kb {
namespace {

// Letters, digits, function keys and keypad 1 to 9 are consecutive in both SDL and KeyCode, so
// they map by offset: SDLK_c is SDLK_a + 2 and gives KeyCode::C. Reordering those enumerators
// would break this without a compile error.
KeyCode FromSdl(SDL_Keycode sym) {
  if (sym >= SDLK_a && sym <= SDLK_z) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
  }
  if (sym >= SDLK_0 && sym <= SDLK_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
  }
  // SDL places keypad 0 after keypad 9, so it is left out of this range and handled in the switch.
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (sym - SDLK_KP_1));
  }
  switch (sym) {
    case SDLK_KP_0: return KeyCode::Keypad0;
    case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
    case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
    case SDLK_KP_MULTIPLY: return KeyCode::KeypadMultiply;
    case SDLK_KP_DIVIDE: return KeyCode::KeypadDivide;
    case SDLK_KP_PERIOD: return KeyCode::KeypadPeriod;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_CAPSLOCK: return KeyCode::CapsLock;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
    case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
    case SDLK_BACKSLASH: return KeyCode::Backslash;
    case SDLK_SEMICOLON: return KeyCode::Semicolon;
    case SDLK_QUOTE: return KeyCode::Quote;
    case SDLK_BACKQUOTE: return KeyCode::BackQuote;
    case SDLK_COMMA: return KeyCode::Comma;
    case SDLK_PERIOD: return KeyCode::Period;
    case SDLK_SLASH: return KeyCode::Slash;
    default: return KeyCode::None;
  }
}

// SDL counts y down from the top: in a window 720 high, y = 100 becomes 620.
glm::vec2 FromWindow(int x, int y, glm::ivec2 size) {
  return {static_cast<float>(x), static_cast<float>(size.y - y)};
}

}  // namespace

SdlInputSource::SdlInputSource(InputState& state) : state_(state) {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
      accelerometer_ = SDL_SensorOpen(i);
      state_.SetAccelerometerPresent(accelerometer_ != nullptr);
      // The first accelerometer found settles it, even when opening it failed; the state is then
      // told there is none.
      break;
    }
  }
}

SdlInputSource::~SdlInputSource() {
  for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
  if (accelerometer_ != nullptr) SDL_SensorClose(accelerometer_);
}

void SdlInputSource::OpenController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) {
    Log::Error("Gamepad {} could not be opened: {}", deviceIndex, SDL_GetError());
    return;
  }
  // A device index can shift as devices come and go, while the instance id stays with a connected
  // device. The removed event carries the instance id, so that is the map's key.
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (controllers_.contains(id)) {
    // A device can be met twice, at construction and again in an added event. SDL counts opens, so
    // this close gives back the extra one and the stored handle stays open.
    SDL_GameControllerClose(controller);
    return;
  }
  controllers_[id] = controller;
  const char* name = SDL_GameControllerName(controller);
  Log::Info("Gamepad connected: {}", name != nullptr ? name : "unnamed");
}

// Finds a finger's pointer id or, with `allocate`, gives a new finger the lowest free one: with 0
// and 1 in use, lifting the first lets the next finger take 0. An unknown finger otherwise gives
// -2, which is distinct from kMousePointerId.
int SdlInputSource::FingerPointerId(long long finger, bool allocate) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  if (!allocate) return -2;
  int id = 0;
  // The map is ordered by SDL's finger id, not by pointer id, so each bump of `id` restarts the
  // scan; a full pass without a match ends it.
  for (bool taken = true; taken; ) {
    taken = false;
    for (const auto& [sdlId, pointerId] : fingers_) {
      if (pointerId == id) { taken = true; ++id; break; }
    }
  }
  fingers_[finger] = id;
  return id;
}

void SdlInputSource::Handle(const SDL_Event& event, glm::ivec2 windowSize) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is dropped, so holding a key queues a single press. An unmapped key is queued
      // as KeyCode::None.
      if (event.key.repeat == 0) state_.QueueKey(FromSdl(event.key.keysym.sym), event.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        state_.QueueMouseMove(FromWindow(event.motion.x, event.motion.y, windowSize));
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as touches
      const int button = event.button.button == SDL_BUTTON_LEFT ? 0
                         : event.button.button == SDL_BUTTON_RIGHT ? 1
                         : event.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      state_.QueueMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN,
                              FromWindow(event.button.x, event.button.y, windowSize));
      break;
    }
    case SDL_TEXTINPUT:
      state_.QueueText(event.text.text);
      break;
    case SDL_MOUSEWHEEL:
      state_.QueueMouseWheel(event.wheel.preciseY);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // The fractions run from the top left: (0.25, 0.25) in an 800 by 600 window becomes (200,
      // 450).
      const glm::vec2 position{event.tfinger.x * static_cast<float>(windowSize.x),
                               (1.0f - event.tfinger.y) * static_cast<float>(windowSize.y)};
      // Only a landing finger may claim an id; a move or lift of an unknown one is dropped.
      const int id = FingerPointerId(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (id < 0) break;
      if (event.type == SDL_FINGERDOWN) state_.QueuePointerDown(id, position);
      if (event.type == SDL_FINGERMOTION) state_.QueuePointerMove(id, position);
      if (event.type == SDL_FINGERUP) {
        state_.QueuePointerUp(id, position);
        // Forgotten only after its release is queued, which frees the id for the next finger.
        fingers_.erase(event.tfinger.fingerId);
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      OpenController(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = controllers_.find(event.cdevice.which); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
        Log::Info("Gamepad disconnected");
      }
      break;
    case SDL_WINDOWEVENT:
      // Keys let go while another window has the focus send no release here, so they would seem
      // held.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) state_.ReleaseAll();
      break;
    default:
      break;
  }
}

void SdlInputSource::Poll() {
  // Built afresh on each call, so a removed gamepad is simply absent from the new list.
  std::vector<Gamepad> pads;
  for (const auto& [id, controller] : controllers_) {
    Gamepad pad;
    pad.id = id;
    const char* name = SDL_GameControllerName(controller);
    pad.name = name != nullptr ? name : "";
    const auto axis = [controller](SDL_GameControllerAxis a) {
      return static_cast<float>(SDL_GameControllerGetAxis(controller, a)) / 32767.0f;
    };
    // SDL's stick y grows downwards, so it is negated to make up positive. Triggers rest at 0 and
    // reach 1.
    pad.axes = {axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY),
                axis(SDL_CONTROLLER_AXIS_RIGHTX), -axis(SDL_CONTROLLER_AXIS_RIGHTY),
                axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT), axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT)};
    for (std::size_t b = 0; b < pad.buttons.size(); ++b) {
      pad.buttons[b] =
          SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(b)) != 0;
    }
    pads.push_back(std::move(pad));
  }
  state_.SetGamepads(std::move(pads));

  if (accelerometer_ != nullptr) {
    float data[3] = {0.0f, 0.0f, 0.0f};
    // SDL reports metres per second squared, so the division gives units of g: 9.80665 becomes 1.
    // A failed read leaves the state untouched.
    if (SDL_SensorGetData(accelerometer_, data, 3) == 0) {
      state_.SetSensorAcceleration(glm::vec3(data[0], data[1], data[2]) / SDL_STANDARD_GRAVITY);
    }
  }
}

}  // namespace kb
