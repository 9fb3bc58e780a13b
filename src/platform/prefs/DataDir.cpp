/*
 * Settles where the player's data lives in two steps: a pure choice among three given strings,
 * then a wrapper that feeds it the environment and creates the result on disk.
 */
#include "platform/prefs/DataDir.h"

#include <cstdlib>
#include <system_error>

#include "platform/core/Log.h"

namespace kb {
namespace {

std::string_view Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

std::optional<std::filesystem::path> ChooseDataDir(std::string_view explicitDir, std::string_view xdgDataHome,
                                                   std::string_view home) {
  namespace fs = std::filesystem;
  if (!explicitDir.empty()) return fs::path(explicitDir);
  // An empty path is not absolute, so an unset value falls through to HOME just as a relative one
  // does.
  if (fs::path xdg(xdgDataHome); xdg.is_absolute()) return xdg / "kerbside";
  if (!home.empty()) return fs::path(home) / ".local" / "share" / "kerbside";
  return std::nullopt;
}

std::optional<std::filesystem::path> ResolveDataDir(std::string_view explicitDir) {
  auto dir = ChooseDataDir(explicitDir, Env("XDG_DATA_HOME"), Env("HOME"));
  if (!dir) {
    Log::Error("data dir: neither --data-dir, XDG_DATA_HOME nor HOME is set");
    return std::nullopt;
  }
  std::error_code ec;
  std::filesystem::create_directories(*dir, ec);
  if (ec || !std::filesystem::is_directory(*dir, ec)) {
    Log::Error("data dir: cannot create {} ({})", dir->string(), ec ? ec.message() : "not a directory");
    return std::nullopt;
  }
  // Pins a relative --data-dir to the current working directory; should that fail, the path is
  // returned as chosen.
  auto absolute = std::filesystem::absolute(*dir, ec);
  return ec ? *dir : absolute;
}

}  // namespace kb
