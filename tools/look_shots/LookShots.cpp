// kerbside_look_shots: pictures of what each graphics quality level draws, for a person to
// compare as the renderer changes: the menu, level 1 and level 11 from the chase view, at
// the game's Low, Medium and High buttons.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" kerbside_look_shots OUT_DIR
#include <filesystem>
#include <iostream>
#include <string>

#include "game_flow/MenuManager.h"
#include "game_flow/SceneIndex.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/QualitySettings.h"
#include "screen_run/ScreenRun.h"

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : "look_shots";
  std::filesystem::create_directories(out);
  kb::Prefs::OpenInMemory();
  kb::Engine engine;
  kb::DisplaySystem* display = kb::tools::OpenGameWindow(engine, 1280, 720, "kerbside_look_shots");
  if (display == nullptr) return 1;
  kb::tools::ScreenRun run(engine, *display, out);
  std::cout << "screens:\n";
  // The game's three quality buttons pick these levels.
  for (const auto& [name, level] : {std::pair{"low", 1}, std::pair{"medium", 3}, std::pair{"high", 5}}) {
    kb::QualitySettings::SetQualityLevel(level);
    engine.LoadSceneNow(kb::kMenuScene);
    run.Wait(1.0);
    run.Shot(std::string("menu-") + name);
    for (int levelNumber : {1, 11}) {
      kb::MenuManager::levelNumber = levelNumber;
      engine.LoadSceneNow(kb::kGameplayScene);
      run.Wait(2.0);
      run.Shot("level" + std::to_string(levelNumber) + "-" + name);
    }
  }
  kb::Prefs::Close();
  return 0;
}
