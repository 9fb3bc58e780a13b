#pragma once
// The build list: the game's scenes by index and name.
namespace kb {

enum SceneIndex : int {
  kSplashScene = 0,    // opened at launch, and on the way back from a level
  kMenuScene = 1,      // bus and level choice
  kGameplayScene = 2,  // one level
  kLoadingScene = 3,   // the loading card, shown at once when a level is asked for at launch
};

inline constexpr const char* kSplashSceneName = "Splash";
inline constexpr const char* kMenuSceneName = "Menu";
inline constexpr const char* kGameplaySceneName = "Gameplay";
inline constexpr const char* kLoadingSceneName = "Loading";

}  // namespace kb
