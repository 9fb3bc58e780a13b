#pragma once
// Enumerations in the vehicle's data assets may be written by name ("Drift") or by their
// number (3), so assets authored either way read the same.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "platform/core/ContentFault.h"

namespace kb::enum_json {

template <class E, std::size_t N>
void Read(const nlohmann::json& json, E& value, const std::string_view (&names)[N], std::string_view type) {
  if (json.is_string()) {
    const auto& text = json.get_ref<const std::string&>();
    for (std::size_t i = 0; i < N; ++i)
      if (names[i] == text) {
        value = static_cast<E>(i);
        return;
      }
  } else if (json.is_number_integer()) {
    const auto number = json.get<long long>();
    if (number >= 0 && number < static_cast<long long>(N)) {
      value = static_cast<E>(number);
      return;
    }
  }
  std::string known;
  for (std::string_view n : names) known += (known.empty() ? "" : ", ") + std::string(n);
  throw ContentFault(std::string(type) + ": '" + json.dump() + "' is not one of " + known + " (or 0.." +
                     std::to_string(N - 1) + ")");
}

}  // namespace kb::enum_json

// Declares from_json for an enumeration whose values are named, in order, by `...`.
#define KB_ENUM_JSON(Enum, ...)                                                   \
  inline void from_json(const nlohmann::json& json, Enum& value) {                \
    static constexpr std::string_view names[] = {__VA_ARGS__};                   \
    ::kb::enum_json::Read(json, value, names, #Enum);                            \
  }
