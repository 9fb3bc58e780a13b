#pragma once
// Everything the player did, as of this frame. Sources (the SDL event pump, tests) queue
// events at any time; NewFrame applies them in order, so a press and a release that
// arrive within one frame still give one GetKeyDown and one GetKeyUp.
#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/input/Axis.h"
#include "platform/input/Gamepad.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Pointer.h"

namespace kb {

class InputState {
 public:
  InputState();

  // ---- sources ----
  void QueueKey(KeyCode key, bool down);
  void QueueMouseMove(glm::vec2 position);
  void QueueMouseButton(int button, bool down, glm::vec2 position);  // 0 left, 1 right, 2 middle
  void QueueMouseWheel(float dy);
  // Characters typed (UTF-8), for text fields.
  void QueueText(std::string text);
  void QueuePointerDown(int id, glm::vec2 position);
  void QueuePointerMove(int id, glm::vec2 position);
  void QueuePointerUp(int id, glm::vec2 position);
  void QueuePointerCancel(int id);
  // The device's acceleration in g (x right, y up the screen, z out of it); when
  // injected, the injected value wins over the sensor until cleared.
  void SetSensorAcceleration(glm::vec3 acceleration) { sensorAcceleration_ = acceleration; }
  void InjectAcceleration(std::optional<glm::vec3> acceleration) { injected_ = acceleration; }
  // Whether the machine has an accelerometer (or one is injected): tilt steering needs one.
  void SetAccelerometerPresent(bool present) { accelerometerPresent_ = present; }
  bool accelerometerPresent() const { return accelerometerPresent_ || injected_.has_value(); }
  void SetGamepads(std::vector<Gamepad> pads) { gamepads_ = std::move(pads); }
  std::vector<Gamepad>& gamepads() { return gamepads_; }
  // Drops held keys and pointers (the window lost focus, or a test starts afresh).
  void ReleaseAll();
  // Whether the game's window has the keyboard focus (a run without a window keeps it).
  void SetFocused(bool focused) { focused_ = focused; }

  // Ends the previous frame's transitions, applies the queue and moves the axes by dt
  // (unscaled seconds).
  void NewFrame(float dt);

  // ---- readers ----
  bool GetKey(KeyCode key) const { return held_[Index(key)]; }
  bool GetKeyDown(KeyCode key) const { return down_[Index(key)]; }
  bool GetKeyUp(KeyCode key) const { return up_[Index(key)]; }
  bool AnyKeyDown() const { return down_.any(); }
  // Unknown axis names read 0.
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const;
  AxisDefinition* FindAxis(std::string_view name);

  glm::vec2 mousePosition() const { return mousePosition_; }
  glm::vec2 mouseDelta() const { return mouseDelta_; }
  float mouseWheel() const { return mouseWheel_; }
  const std::string& typedText() const { return typedText_; }
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;

  // The left mouse button (while held) and every finger; what the UI routes.
  const std::vector<Pointer>& pointers() const { return pointers_; }
  int touchCount() const;
  const Pointer& GetTouch(int index) const;  // fingers only, in landing order

  glm::vec3 acceleration() const { return injected_.value_or(sensorAcceleration_); }
  bool focused() const { return focused_; }
  const std::vector<Gamepad>& gamepads() const { return gamepads_; }
  bool GetGamepadButton(GamepadButton button) const;

 private:
  struct KeyEvent { KeyCode key; bool down; };
  struct MouseMove { glm::vec2 position; };
  struct MouseButton { int button; bool down; glm::vec2 position; };
  struct MouseWheel { float dy; };
  struct TextEvent { std::string text; };
  enum class PointerAction { Down, Move, Up, Cancel };
  struct PointerEvent { int id; PointerAction action; glm::vec2 position; };
  using Event = std::variant<KeyEvent, MouseMove, MouseButton, MouseWheel, TextEvent, PointerEvent>;

  static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
  void Apply(const KeyEvent& e);
  void Apply(const MouseMove& e);
  void Apply(const MouseButton& e);
  void Apply(const MouseWheel& e);
  void Apply(const TextEvent& e) { typedText_ += e.text; }
  void Apply(const PointerEvent& e);
  Pointer* FindPointer(int id);
  float KeyTarget(const AxisDefinition& def) const;

  std::vector<Event> queue_;
  std::bitset<kKeyCount> held_, down_, up_;
  std::array<bool, 3> mouseHeld_{}, mouseDown_{}, mouseUp_{};
  glm::vec2 mousePosition_{0.0f}, mouseDelta_{0.0f};
  float mouseWheel_ = 0.0f;
  std::string typedText_;
  std::vector<Pointer> pointers_;
  std::vector<AxisDefinition> axes_;
  std::vector<KeyboardAxisFilter> filters_;
  glm::vec3 sensorAcceleration_{0.0f};
  std::optional<glm::vec3> injected_;
  bool accelerometerPresent_ = false;
  bool focused_ = true;
  std::vector<Gamepad> gamepads_;
};

}  // namespace kb
