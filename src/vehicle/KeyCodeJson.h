#pragma once
// Key bindings in the vehicle's data assets are key names as the input layer spells them
// ("Space", "LeftShift", "F"); a name the input layer does not know is an error naming it.
#include <nlohmann/json.hpp>

#include <string>

#include "platform/core/ContentFault.h"
#include "platform/input/KeyCode.h"

namespace kb {

inline void from_json(const nlohmann::json& json, KeyCode& key) {
  if (json.is_string())
    if (const std::optional<KeyCode> named = KeyFromName(json.get_ref<const std::string&>())) {
      key = *named;
      return;
    }
  throw ContentFault("'" + json.dump() + "' is not a key name (write it as in \"LeftShift\", \"Space\" or \"F\")");
}

}  // namespace kb
