#pragma once
// Where the game keeps the player's data (preference store, log): the --data-dir value when
// given, else $XDG_DATA_HOME/kerbside, else $HOME/.local/share/kerbside.
#include <filesystem>
#include <optional>
#include <string_view>

namespace kb {

// The choice alone, from the given values (empty means unset); nullopt when none applies.
// Relative XDG_DATA_HOME values are ignored, as the XDG rules require.
std::optional<std::filesystem::path> ChooseDataDir(std::string_view explicitDir, std::string_view xdgDataHome,
                                                   std::string_view home);

// Chooses from the environment and creates the directory; nullopt (logged) when there is none
// or it cannot be created.
std::optional<std::filesystem::path> ResolveDataDir(std::string_view explicitDir);

}  // namespace kb
