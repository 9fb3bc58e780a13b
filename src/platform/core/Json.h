#pragma once
// Reading data assets field by field. In a .cpp:
//
//   KB_JSON_FIELDS(Tolv_Settings, fixedTimeStep, behaviorType, ...)
//
// defines from_json for the type: every listed field present in the JSON is read into
// the member of that name (others keep their defaults), and any other key is an error
// naming it, so a misspelt tuning value never passes silently.
//
// Numbers are checked before they are narrowed: a value that is not finite or does not fit
// its member (1e39 for a float, 4294967300 for an int, 2.5 for an int) is refused naming the
// field, inside lists and tables too. A type can check its own ranges after its fields are
// read by declaring `void CheckRanges(const Type&)` beside KB_JSON_FIELDS (see RequireRange).
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/ContentFault.h"

namespace kb::json_detail {

void RejectUnknownFields(const nlohmann::json& json, std::string_view type,
                         std::initializer_list<std::string_view> known);

// Every reader is declared before any is defined, so lists of lists find each other.
template <class T>
void ReadValue(const nlohmann::json& json, T& out);
template <class T>
void ReadValue(const nlohmann::json& json, std::vector<T>& out);
template <class T, std::size_t N>
void ReadValue(const nlohmann::json& json, std::array<T, N>& out);
template <class T>
void ReadValue(const nlohmann::json& json, std::map<std::string, T>& out);

template <class T>
void ReadNumber(const nlohmann::json& json, T& out) {
  if (!json.is_number()) {
    json.get_to(out);  // nlohmann's own type error names what was there instead
    return;
  }
  using Limits = std::numeric_limits<T>;
  if constexpr (std::is_floating_point_v<T>) {
    const double d = json.get<double>();
    if (!std::isfinite(d) || std::abs(d) > static_cast<double>(Limits::max()))
      throw ContentFault(fmt::format("{} is not a finite number a {}-bit float can hold", json.dump(), sizeof(T) * 8));
    out = static_cast<T>(d);
  } else {
    const bool fits = json.is_number_unsigned()
                          ? json.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max())
                          : json.is_number_integer() && json.get<std::int64_t>() >= static_cast<std::int64_t>(Limits::min()) &&
                                json.get<std::int64_t>() <= static_cast<std::int64_t>(Limits::max());
    if (!fits)
      throw ContentFault(fmt::format("{} is not a whole number from {} to {}", json.dump(), Limits::min(), Limits::max()));
    out = json.is_number_unsigned() ? static_cast<T>(json.get<std::uint64_t>()) : static_cast<T>(json.get<std::int64_t>());
  }
}

template <class T>
void ReadElement(const nlohmann::json& json, std::string_view where, T& out) {
  try {
    ReadValue(json, out);
  } catch (const nlohmann::json::exception& e) {
    throw ContentFault(fmt::format("[{}]: {}", where, e.what()));
  } catch (const ContentFault& e) {
    throw ContentFault(fmt::format("[{}]: {}", where, e.what()));
  }
}

template <class T>
void ReadValue(const nlohmann::json& json, std::vector<T>& out) {
  if (!json.is_array()) throw ContentFault("expected a list, not " + std::string(json.type_name()));
  std::vector<T> read(json.size());
  for (std::size_t i = 0; i < read.size(); ++i) ReadElement(json[i], std::to_string(i), read[i]);
  out = std::move(read);
}

template <class T, std::size_t N>
void ReadValue(const nlohmann::json& json, std::array<T, N>& out) {
  if (!json.is_array() || json.size() != N)
    throw ContentFault(fmt::format("expected a list of {}, not {}", N, json.dump()));
  for (std::size_t i = 0; i < N; ++i) ReadElement(json[i], std::to_string(i), out[i]);
}

template <class T>
void ReadValue(const nlohmann::json& json, std::map<std::string, T>& out) {
  if (!json.is_object()) throw ContentFault("expected an object, not " + std::string(json.type_name()));
  std::map<std::string, T> read;
  for (const auto& [key, element] : json.items()) ReadElement(element, key, read[key]);
  out = std::move(read);
}

template <class T>
void ReadValue(const nlohmann::json& json, T& out) {
  if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
    ReadNumber(json, out);
  else
    json.get_to(out);
}

// Types without range checks of their own.
template <class T>
void CheckRanges(const T&) {}

// Refuses a value outside lo..hi (or not finite), naming the field and the range.
template <class T>
void RequireRange(std::string_view type, const char* field, T value, T lo, T hi) {
  if (!(value >= lo && value <= hi))
    throw ContentFault(fmt::format("{}.{}: {} is outside {}..{}", type, field, value, lo, hi));
}

template <class Member>
void ReadField(const nlohmann::json& json, const char* name, std::string_view type, Member& member) {
  auto it = json.find(name);
  if (it == json.end()) return;
  try {
    ReadValue(*it, member);
  } catch (const nlohmann::json::exception& e) {
    throw ContentFault(std::string(type) + "." + name + ": " + e.what());
  } catch (const ContentFault& e) {
    throw ContentFault(std::string(type) + "." + name + ": " + e.what());
  }
}

}  // namespace kb::json_detail

#define KB_JSON_FIELD_NAME(field) #field,
#define KB_JSON_READ_FIELD(field) ::kb::json_detail::ReadField(json, #field, typeName, value.field);

#define KB_JSON_FIELDS(Type, ...)                                                                       \
  void from_json(const nlohmann::json& json, Type& value) {                                           \
    static constexpr std::string_view typeName = #Type;                                               \
    if (!json.is_object()) throw ::kb::ContentFault(std::string(typeName) + ": expected an object");  \
    ::kb::json_detail::RejectUnknownFields(json, typeName, {NLOHMANN_JSON_PASTE(KB_JSON_FIELD_NAME, __VA_ARGS__)}); \
    NLOHMANN_JSON_PASTE(KB_JSON_READ_FIELD, __VA_ARGS__)                                              \
    using ::kb::json_detail::CheckRanges;                                                             \
    CheckRanges(value);                                                                               \
  }
