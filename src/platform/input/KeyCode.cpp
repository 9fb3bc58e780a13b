/*
 * Converts between key codes and their text names. A table indexed by enumerator value gives a
 * code its name; the reverse lookup folds the text, then tries that table, the short aliases and
 * last the digit forms. The tables are constant and nothing is kept between calls, so calls may
 * come in any order.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace kb {
namespace {

// Entry i names the enumerator of value i, so a key added to KeyCode needs its name at the same
// place here. Too many names fail to compile; too few leave empty ones at the end.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8",
    "Alpha9",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7",
    "Keypad8", "Keypad9",
    "KeypadPlus", "KeypadMinus", "KeypadMultiply", "KeypadDivide", "KeypadPeriod", "KeypadEnter",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Space", "Return", "Escape", "Backspace", "Tab", "Delete", "Insert", "Home", "End", "PageUp",
    "PageDown",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt", "CapsLock",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Minus", "Equals", "LeftBracket", "RightBracket", "Backslash", "Semicolon", "Quote",
    "BackQuote", "Comma", "Period", "Slash",
};

// Short forms, already folded (lower case, no spaces).
constexpr std::pair<std::string_view, KeyCode> kAliases[] = {
    {"up", KeyCode::UpArrow},         {"down", KeyCode::DownArrow},
    {"left", KeyCode::LeftArrow},     {"right", KeyCode::RightArrow},
    {"leftctrl", KeyCode::LeftControl}, {"rightctrl", KeyCode::RightControl},
    {"enter", KeyCode::Return},       {"esc", KeyCode::Escape},
    {"[+]", KeyCode::KeypadPlus},     {"[-]", KeyCode::KeypadMinus},
    {"-", KeyCode::Minus},            {"=", KeyCode::Equals},
    {",", KeyCode::Comma},            {".", KeyCode::Period},
    {"/", KeyCode::Slash},
};

std::string Fold(std::string_view text) {
  std::string folded;
  for (char c : text) {
    if (c == ' ' || c == '_') continue;
    // std::tolower is undefined for negative values, which a plain char can hold, hence the cast
    // first.
    folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return folded;
}

}  // namespace

std::string_view KeyName(KeyCode key) {
  const auto index = static_cast<std::size_t>(key);
  return index < kKeyCount ? kNames[index] : kNames[0];
}

std::optional<KeyCode> KeyFromName(std::string_view name) {
  const std::string folded = Fold(name);
  if (folded.empty()) return std::nullopt;
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    // Table names are folded too: "Left_Shift" and "left shift" both become "leftshift" and match.
    // "none" matches entry 0 and gives KeyCode::None, not nullopt.
    if (Fold(kNames[i]) == folded) return static_cast<KeyCode>(i);
  }
  for (const auto& [alias, key] : kAliases) {
    if (alias == folded) return key;
  }
  if (folded.size() == 1 && folded[0] >= '0' && folded[0] <= '9') {
    // The digit enumerators are consecutive: "7" gives Alpha0 + 7, which is Alpha7.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (folded[0] - '0'));
  }
  if (folded.size() == 3 && folded[0] == '[' && folded[2] == ']' && folded[1] >= '0' &&
      folded[1] <= '9') {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + (folded[1] - '0'));
  }
  return std::nullopt;
}

}  // namespace kb
