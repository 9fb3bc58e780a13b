/*
 * Owns the one input state, built on the first State() call, and answers key queries by name by
 * turning the name into a code.
 */
#include "platform/input/Input.h"

namespace kb::Input {

InputState& State() {
  static InputState state;
  return state;
}

bool GetKey(std::string_view name) {
  const auto key = KeyFromName(name);
  return key && State().GetKey(*key);
}
bool GetKeyDown(std::string_view name) {
  const auto key = KeyFromName(name);
  return key && State().GetKeyDown(*key);
}
bool GetKeyUp(std::string_view name) {
  const auto key = KeyFromName(name);
  return key && State().GetKeyUp(*key);
}

}  // namespace kb::Input
