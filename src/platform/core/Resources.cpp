/*
 * Locates the asset folder, turns asset paths into files beneath it, decodes their JSON and
 * remembers the outcome per path and type. The templates in the header drive it: Load asks Cached,
 * on a miss runs ReadOrLog, then calls Store whatever the result. A read goes from ReadOrLog
 * through Read and PathOf to Decode, which hands the parsed JSON to the caller's callback. The
 * root, the logged flag and the cache are function-local statics shared by these calls without a
 * lock.
 */
#include "platform/core/Resources.h"

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

#include "platform/core/ContentFault.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace kb {

namespace json_detail {
// Only surplus keys throw; a known field left out passes, which lets the type's default stand.
// Names must match exactly, case included.
void RejectUnknownFields(const nlohmann::json& json, std::string_view type,
                         std::initializer_list<std::string_view> known) {
  for (const auto& [key, v] : json.items()) {
    bool found = false;
    for (std::string_view k : known) found = found || k == key;
    if (!found) throw ContentFault(fmt::format("{}: unknown field '{}' (check its spelling)", type, key));
  }
}
}  // namespace json_detail

namespace Resources {
namespace {

std::filesystem::path ExecutableDir() {
  // With the error code a failed link read falls back to the working directory instead of
  // throwing.
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

std::filesystem::path FindRoot() {
  // An empty variable counts as unset. Any other value is taken unchecked, so a wrong folder shows
  // up only in RootFound.
  if (const char* env = std::getenv("KERBSIDE_ASSETS"); env && *env) return env;
  const auto exe = ExecutableDir();
  for (const auto& candidate : {exe / ".." / "assets", exe / "assets", exe / ".." / "share" / "kerbside" / "assets"})
    if (std::filesystem::is_directory(candidate)) return std::filesystem::weakly_canonical(candidate);
  return std::filesystem::current_path() / "assets";
}

std::filesystem::path& RootSlot() {
  // The search runs once, on first use; changing the environment variable later has no effect.
  static std::filesystem::path root = FindRoot();
  return root;
}

bool& RootMissingLogged() {
  static bool logged = false;
  return logged;
}

// Keyed by path, then by the type read from it; looked up by view so that asking again for
// a loaded asset (every frame, for the shared settings) makes no string.
using Loaded = std::map<std::string, std::map<std::type_index, std::shared_ptr<void>>, std::less<>>;
Loaded& Cache() {
  static Loaded cache;
  return cache;
}

}  // namespace

const std::filesystem::path& Root() { return RootSlot(); }
void SetRoot(std::filesystem::path root) {
  RootSlot() = std::move(root);
  RootMissingLogged() = false;
  // Cache keys hold the asset path without the root, so old entries would otherwise answer for the
  // new folder.
  ClearCache();
}

bool RootFound() {
  std::error_code ec;
  if (std::filesystem::is_directory(Root(), ec)) return true;
  if (!RootMissingLogged()) {
    RootMissingLogged() = true;
    Log::Error(
        "assets folder {} not found: the game looks in $KERBSIDE_ASSETS, then in ../assets, assets and "
        "../share/kerbside/assets beside the program, then in ./assets; set KERBSIDE_ASSETS to the folder "
        "(every asset keeps its defaults meanwhile)",
        Root().string());
  }
  return false;
}

std::filesystem::path PathOf(std::string_view assetPath, std::string_view extension) {
  // Asset paths are names inside the asset tree, never a way out of it.
  const std::filesystem::path relative = std::filesystem::path(assetPath).lexically_normal();
  if (relative.is_absolute() || relative.empty() || *relative.begin() == "..")
    throw ContentFault(fmt::format("asset path '{}' is outside the asset tree", assetPath));
  auto path = Root() / relative;
  // Appends rather than replaces, so a name with a dot, "v1.2", becomes "v1.2.json".
  path += extension;
  return path;
}

namespace detail {

void Read(std::string_view assetPath, const std::function<void(const nlohmann::json&)>& into) {
  const auto path = PathOf(assetPath);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentFault(fmt::format("asset '{}' not found (looked for {})", assetPath, path.string()));
  std::ostringstream text;
  text << in.rdbuf();
  Decode(assetPath, text.str(), into);
}

void Decode(std::string_view assetPath, std::string_view text, const std::function<void(const nlohmann::json&)>& into) {
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // Not only syntax: a number too large for any type is refused while parsing, too.
    throw ContentFault(fmt::format("asset '{}' is not valid JSON: {}", assetPath, e.what()));
  }
  try {
    into(json);
  } catch (const ContentFault& e) {
    throw ContentFault(fmt::format("asset '{}': {}", assetPath, e.what()));
  } catch (const nlohmann::json::exception& e) {
    // A wrong value type surfaces here; as a ContentFault it reaches the one handler ReadOrLog
    // has.
    throw ContentFault(fmt::format("asset '{}': {}", assetPath, e.what()));
  }
}

bool ReadOrLog(std::string_view assetPath, const std::function<void(const nlohmann::json&)>& into) {
  if (!RootFound()) return false;
  try {
    Read(assetPath, into);
    return true;
  } catch (const ContentFault& fault) {
    Log::Error("{}; it keeps its defaults", fault.what());
    return false;
  }
}

// Null means never stored: a failed load left its defaults here and is found like any other.
std::shared_ptr<void> Cached(std::string_view assetPath, std::type_index type) {
  const auto path = Cache().find(assetPath);
  if (path == Cache().end()) return nullptr;
  const auto it = path->second.find(type);
  return it == path->second.end() ? nullptr : it->second;
}

void Store(std::string_view assetPath, std::type_index type, std::shared_ptr<void> asset) {
  Cache()[std::string(assetPath)][type] = std::move(asset);
}

}  // namespace detail

// Assets already handed out live on with their holders; the next Load builds a separate object.
void ClearCache() { Cache().clear(); }

}  // namespace Resources
}  // namespace kb
