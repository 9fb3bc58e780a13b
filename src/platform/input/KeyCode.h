#pragma once
// Keyboard keys by name. The enumerator names are the names content uses in JSON
// ("LeftShift", "Space", "F"); KeyFromName also takes the short lower-case forms
// ("left shift", "space", "up").
#include <cstdint>
#include <optional>
#include <string_view>

namespace kb {

enum class KeyCode : std::uint16_t {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadPeriod, KeypadEnter,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Space, Return, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, CapsLock,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Quote, BackQuote,
  Comma, Period, Slash,
  Count
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::Count);

// The canonical name ("LeftShift"); "None" for out-of-range values.
std::string_view KeyName(KeyCode key);
// Case-insensitive; spaces and underscores are ignored; accepts the usual short
// aliases ("up", "left ctrl", "enter", "esc", "1"). Unknown names give nullopt.
std::optional<KeyCode> KeyFromName(std::string_view name);

}  // namespace kb
