#pragma once
// The templates the vehicle settings and ground table name (skid-mark builder, chassis
// joint, wheel particles, contact sparks). Content registers each under its name at start-up;
// a vehicle instantiates them by that name.
#include <string_view>

#include "platform/core/Engine.h"

namespace kb::VehicleTemplates {

// Registers (or replaces) the template called `prefab.name`.
void Register(Prefab prefab);
// The template called `name`; a ContentFault naming it when none is registered.
const Prefab& Get(std::string_view name);
bool Has(std::string_view name);

}  // namespace kb::VehicleTemplates
