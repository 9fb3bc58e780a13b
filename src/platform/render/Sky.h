#pragma once
// The two procedural skies the maps use, as materials for RenderSettings::skybox.
#include <memory>

#include "platform/render/Material.h"

namespace kb::Skies {

// A clear, slightly hazy blue day over the city, high sun.
std::shared_ptr<Material> City();
// A warm, dusty late-afternoon sky over the countryside with drifting clouds.
std::shared_ptr<Material> Offroad();

}  // namespace kb::Skies
