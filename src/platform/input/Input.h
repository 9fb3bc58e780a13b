#pragma once
// What game code reads: the process-wide input state, as of the current frame.
#include <string_view>

#include "platform/input/InputState.h"

namespace kb::Input {

// The one state the engine fills each frame; tests queue events on it directly.
InputState& State();
// Forgets every key, pointer and queued event (a test starting afresh).
inline void Reset() { State() = InputState(); }

inline bool GetKey(KeyCode key) { return State().GetKey(key); }
inline bool GetKeyDown(KeyCode key) { return State().GetKeyDown(key); }
inline bool GetKeyUp(KeyCode key) { return State().GetKeyUp(key); }
// By name ("space", "LeftShift"); an unknown name reads false.
bool GetKey(std::string_view name);
bool GetKeyDown(std::string_view name);
bool GetKeyUp(std::string_view name);

inline float GetAxis(std::string_view name) { return State().GetAxis(name); }
inline float GetAxisRaw(std::string_view name) { return State().GetAxisRaw(name); }

inline glm::vec2 mousePosition() { return State().mousePosition(); }
inline bool GetMouseButton(int button) { return State().GetMouseButton(button); }
inline bool GetMouseButtonDown(int button) { return State().GetMouseButtonDown(button); }
inline bool GetMouseButtonUp(int button) { return State().GetMouseButtonUp(button); }

inline int touchCount() { return State().touchCount(); }
inline const Pointer& GetTouch(int index) { return State().GetTouch(index); }
inline glm::vec3 acceleration() { return State().acceleration(); }
inline bool accelerometerPresent() { return State().accelerometerPresent(); }
inline bool hasFocus() { return State().focused(); }

}  // namespace kb::Input
