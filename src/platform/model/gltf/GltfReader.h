#pragma once
// A glTF file's bytes to a Model. External files are read only from inside `folder` (none
// when it is empty). Throws ContentFault with the problem.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "platform/model/Model.h"

namespace kb::gltf {

Model Read(std::string_view name, std::span<const std::uint8_t> bytes, const std::filesystem::path& folder);

}  // namespace kb::gltf
