#pragma once
// Ground surfaces by name. Maps give their ground colliders these shared physics materials
// and the ground table names them, so a wheel can tell surfaces apart by material identity.
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/physics/PhysicMaterial.h"

namespace kb::SurfaceMaterials {

// The one material called `name`, made on first request. Empty for an empty name.
Ref<PhysicMaterial> Get(std::string_view name);

}  // namespace kb::SurfaceMaterials
