#pragma once
// The active scene's sky, ambient light and fog (each scene starts with the defaults:
// no sky material, a soft grey-blue ambient, no fog).
#include <memory>

#include "platform/render/Material.h"
#include "platform/render/RenderFrame.h"

namespace kb::RenderSettings {

std::shared_ptr<Material> skybox();
void SetSkybox(std::shared_ptr<Material> sky);
// Ambient, fog and shadow range of the active scene, to read or change.
Environment& environment();

}  // namespace kb::RenderSettings
