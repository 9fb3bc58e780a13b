#pragma once
// Data assets by path: Resources::Load<T>("TolvAssets/Tolv_Settings") reads
// <assets>/TolvAssets/Tolv_Settings.json once and shares it. Missing fields keep the type's
// defaults. An asset that cannot be read (missing file, unknown field, wrong type) is logged
// once naming the fault and shared as the type's defaults: the failure is remembered, so a
// later request neither reads the file again nor logs again. LoadCopy and Parse throw
// ContentFault instead (tools and tests want the reason).
//
// A type becomes loadable by declaring its reader beside it (KB_JSON_READER in the header)
// and listing its fields in its .cpp (KB_JSON_FIELDS, see platform/core/Json.h).
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#define KB_JSON_READER(Type) void from_json(const nlohmann::json& json, Type& value)

namespace kb::Resources {

// Where assets live: $KERBSIDE_ASSETS, else next to the program (../assets, assets,
// ../share/kerbside/assets), else ./assets.
const std::filesystem::path& Root();
void SetRoot(std::filesystem::path root);
// False when the asset folder does not exist; the first call that finds it missing logs one
// line naming the folder and where the game looks, so readers need not log each asset.
bool RootFound();
std::filesystem::path PathOf(std::string_view assetPath, std::string_view extension = ".json");

namespace detail {
void Read(std::string_view assetPath, const std::function<void(const nlohmann::json&)>& into);
void Decode(std::string_view assetPath, std::string_view text, const std::function<void(const nlohmann::json&)>& into);
// Reads into `into`; on a fault logs it (once per asset, as the caller caches the outcome).
bool ReadOrLog(std::string_view assetPath, const std::function<void(const nlohmann::json&)>& into);
std::shared_ptr<void> Cached(std::string_view assetPath, std::type_index type);
void Store(std::string_view assetPath, std::type_index type, std::shared_ptr<void> asset);
}  // namespace detail

template <class T>
std::shared_ptr<T> Load(std::string_view assetPath) {
  if (auto cached = detail::Cached(assetPath, typeid(T))) return std::static_pointer_cast<T>(cached);
  auto asset = std::make_shared<T>();
  // Read into a scratch value, so a fault half-way leaves the shared asset at its defaults.
  detail::ReadOrLog(assetPath, [&](const nlohmann::json& json) {
    T read{};
    from_json(json, read);
    *asset = std::move(read);
  });
  detail::Store(assetPath, typeid(T), asset);
  return asset;
}

// Reads a fresh copy, bypassing the cache (tools and tests).
template <class T>
T LoadCopy(std::string_view assetPath) {
  T asset{};
  detail::Read(assetPath, [&](const nlohmann::json& json) { from_json(json, asset); });
  return asset;
}

// Decodes an asset from its JSON text; `assetPath` only names it in errors (tools, fuzzing).
template <class T>
T Parse(std::string_view assetPath, std::string_view text) {
  T asset{};
  detail::Decode(assetPath, text, [&](const nlohmann::json& json) { from_json(json, asset); });
  return asset;
}

// Forgets every loaded asset (tests).
void ClearCache();

}  // namespace kb::Resources
