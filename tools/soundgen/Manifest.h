#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "soundgen/Catalogue.h"

namespace kb::soundgen {

// assets/sounds/manifest.json: each clip's file, purpose, length, rate, loop flag, the base
// rpm of engine layers and, for announcements, the words and whether they were spoken.
nlohmann::json ManifestJson(const std::vector<RenderedClip>& clips);

}  // namespace kb::soundgen
