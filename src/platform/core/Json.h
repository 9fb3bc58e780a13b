#pragma once
// Reading data assets field by field. In a .cpp:
//
//   KB_JSON_FIELDS(Tolv_Settings, fixedTimeStep, behaviorType, ...)
//
// defines from_json for the type: every listed field present in the JSON is read into
// the member of that name (others keep their defaults), and any other key is an error
// naming it, so a misspelt tuning value never passes silently.
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/ContentFault.h"

namespace kb::json_detail {

void RejectUnknownFields(const nlohmann::json& json, std::string_view type,
                         std::initializer_list<std::string_view> known);

template <class Member>
void ReadField(const nlohmann::json& json, const char* name, std::string_view type, Member& member) {
  auto it = json.find(name);
  if (it == json.end()) return;
  try {
    it->get_to(member);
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
  }
