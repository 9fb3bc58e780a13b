// kerbside_ad_shots: fails a level twice in a real window, the way a player who restarts
// would, and saves the rewarded house ad that follows the second fail:
//
//   xvfb-run -a -s "-screen 0 1280x720x24" kerbside_ad_shots OUT_DIR [LEVEL]
//
// The first fail of a run shows no ad, so the first picture is the bare fail card; then the
// ad while it cannot be skipped yet, and once it can.
#include <filesystem>
#include <iostream>
#include <string>

#include "game_flow/GamePlayManager.h"
#include "game_flow/MenuManager.h"
#include "game_flow/SceneIndex.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/QualitySettings.h"
#include "platform/services/AdMediation.h"
#include "platform/services/Reachability.h"
#include "screen_run/ScreenRun.h"

namespace {

void FailLevel(kb::Engine& engine, kb::tools::ScreenRun& run) {
  engine.LoadSceneNow(kb::kGameplayScene);
  run.Wait(1.0);
  engine.activeScene().FindObjectOfType<kb::GamePlayManager>()->FailLevel();
  run.Wait(kb::GamePlayManager::kFailDelaySeconds + 0.6);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : "ad_shots";
  std::filesystem::create_directories(out);
  kb::Prefs::OpenInMemory();
  // The pictures need the ad whatever network this machine has.
  kb::Reachability::SetOverride(kb::NetworkReachability::ReachableViaLocalAreaNetwork);
  kb::MenuManager::levelNumber = argc > 2 ? std::stoi(argv[2]) : 3;
  kb::Engine engine;
  kb::DisplaySystem* display = kb::tools::OpenGameWindow(engine, 1280, 720, "kerbside_ad_shots");
  if (display == nullptr) return 1;
  kb::QualitySettings::SetQualityLevel(0);
  kb::AdMediation::Get().Initialize();
  kb::tools::ScreenRun run(engine, *display, out);
  std::cout << "screens:\n";

  FailLevel(engine, run);
  run.Shot("01-first-fail-no-ad");
  FailLevel(engine, run);
  const bool shown = kb::AdMediation::Get().fullScreen().has_value();
  run.Shot("02-ad-skip-countdown");
  run.Wait(kb::AdMediation::kRewardedVideoSkipAfterSeconds);
  run.Shot("03-ad-skippable");
  if (!shown) std::cerr << "no rewarded video followed the second fail\n";
  kb::Prefs::Close();
  return shown ? 0 : 1;
}
