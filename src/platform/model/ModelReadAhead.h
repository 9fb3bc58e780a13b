#pragma once
// Inside the model library: the worker that reads models ahead of a level's build, and the
// file reading it shares with Models::Load.
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/model/Model.h"

namespace kb::Models::detail {

// The .glb (else .gltf) file of an asset path; the .glb path when neither exists.
std::filesystem::path FileOf(std::string_view assetPath);
// Reads and converts one file; a ContentFault names the asset and the problem.
std::shared_ptr<Model> ReadFile(std::string_view assetPath, const std::filesystem::path& file);

// The model read ahead for `assetPath`, handed over once (waiting while the worker is reading
// it); a fault it met is thrown as it was. Empty when it was not asked for or the worker has
// not begun it: the caller reads the file itself, and the worker no longer will.
std::optional<std::shared_ptr<Model>> TakeReadAhead(std::string_view assetPath);

}  // namespace kb::Models::detail
