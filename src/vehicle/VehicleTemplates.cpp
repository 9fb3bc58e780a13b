/*
 * Keeps vehicle prefabs in one process-wide table by name; registering a name again replaces its
 * prefab, and Get throws ContentFault for an unknown one.
 */
#include "vehicle/VehicleTemplates.h"

#include <fmt/format.h>

#include <map>
#include <string>

#include "platform/core/ContentFault.h"

namespace kb::VehicleTemplates {

namespace {
std::map<std::string, Prefab, std::less<>>& Registry() {
  // Built on first call, so registration during static initialisation works in any order.
  static std::map<std::string, Prefab, std::less<>> registry;
  return registry;
}
}  // namespace

void Register(Prefab prefab) {
  // Copied first, because the prefab holding it is moved into the table.
  std::string name = prefab.name;
  Registry().insert_or_assign(std::move(name), std::move(prefab));
}

const Prefab& Get(std::string_view name) {
  const auto it = Registry().find(name);
  if (it == Registry().end())
    throw ContentFault(fmt::format("no vehicle template called '{}' is registered (check the name in the settings "
                                   "or ground table, or register it with the vehicle content)",
                                   name));
  return it->second;
}

bool Has(std::string_view name) { return Registry().contains(name); }

}  // namespace kb::VehicleTemplates
