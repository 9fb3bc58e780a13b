// kerbside_playthrough: plays the game's first minutes in a real window the way a player
// would (mouse clicks on the buttons where they are drawn, Escape on the keyboard) and
// saves a picture of every screen on the way, for a person to look through.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" kerbside_playthrough OUT_DIR [WIDTH HEIGHT]
//
// The window is 1920 x 1080 unless a size is given (1280 720: the size the look is judged at).
//
// Route: splash, menu, the four buses (the blue one chosen), level 1 and its interior view,
// pause, resume, home, back in the menu; then the level-end panels (fail volume, time up,
// completion) and the off-road list.
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include "game_flow/GamePlayManager.h"
#include "game_flow/LevelProgress.h"
#include "game_flow/SceneIndex.h"
#include "game_flow/Timer.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/AdMediation.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "screen_run/ScreenRun.h"

namespace {

class Player : public kb::tools::ScreenRun {
 public:
  using ScreenRun::ScreenRun;

  bool WaitForScene(int buildIndex, double seconds) {
    return WaitUntil([&] { return engine_.activeScene().buildIndex() == buildIndex; }, seconds);
  }
  // The mouse goes down and up over the middle of the button, a few frames apart.
  bool Click(const std::string& name) {
    kb::Button* button = Find<kb::Button>(name);
    if (button == nullptr || !button->gameObject().activeInHierarchy()) {
      std::cerr << "no button '" << name << "' on screen\n";
      return false;
    }
    const auto corners = button->GetComponent<kb::RectTransform>()->GetWorldCorners();
    const glm::vec2 at{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    kb::Input::State().QueueMouseMove(at);
    Wait(0.1);
    kb::Input::State().QueueMouseButton(0, true, at);
    Wait(0.1);
    kb::Input::State().QueueMouseButton(0, false, at);
    Wait(0.1);
    return true;
  }
  void Key(kb::KeyCode key) {
    kb::Input::State().QueueKey(key, true);
    Wait(0.1);
    kb::Input::State().QueueKey(key, false);
    Wait(0.1);
  }
  kb::GameObject* Object(const std::string& name) {
    for (const auto& object : engine_.activeScene().objects())
      if (object->name() == name) return object.get();
    return nullptr;
  }
};

bool Play(Player& p) {
  p.Wait(1.0);
  p.Shot("01-splash");
  if (!p.WaitForScene(kb::kMenuScene, 6.0)) return false;
  p.Wait(1.0);
  p.Shot("02-menu");
  if (!p.Click("PlayButton")) return false;
  p.Wait(0.5);
  p.Shot("03-garage-yellow");
  if (!p.Click("NextButton")) return false;
  p.Wait(1.0);
  p.Shot("04-garage-red");
  if (!p.Click("NextButton")) return false;
  p.Wait(1.0);
  p.Shot("04-garage-green");
  if (!p.Click("NextButton")) return false;
  p.Wait(1.0);
  p.Shot("04-garage-blue");
  if (!p.Click("SelectButton")) return false;
  p.Wait(0.5);
  p.Shot("05-city-levels");
  if (!p.Click("Level1Button")) return false;
  p.Wait(1.5);
  p.Shot("06-loading");
  if (!p.WaitForScene(kb::kGameplayScene, 3.0)) return false;
  p.Wait(2.0);
  p.Shot("07-level1");
  if (!p.Click("OptionsButton")) return false;
  p.Wait(0.3);
  p.Shot("07-level1-options");
  if (!p.Click("OptionsButton")) return false;
  p.Key(kb::KeyCode::C);  // the driver's seat
  p.Wait(1.0);
  p.Shot("07-level1-interior");
  if (!p.Click("PauseButton")) return false;
  p.Wait(1.0);
  p.Shot("08-paused");
  if (!p.Click("ResumeButton")) return false;
  p.Wait(1.0);
  p.Shot("09-resumed");
  p.Key(kb::KeyCode::Escape);
  p.Wait(0.6);
  p.Shot("10-paused-by-escape");
  if (!p.Click("HomeButton")) return false;
  p.Wait(0.3);
  p.Shot("11-leaving");
  if (!p.WaitForScene(kb::kSplashScene, 2.0) || !p.WaitForScene(kb::kMenuScene, 6.0)) return false;
  p.Wait(1.0);
  p.Shot("12-menu-again");

  // The other screens: the off-road list, and the three ways a level ends.
  if (!p.Click("PlayButton") || !p.Click("SelectButton") || !p.Click("OffroadTab")) return false;
  p.Wait(0.5);
  p.Shot("13-offroad-levels");
  if (!p.Click("Level11Button") || !p.WaitForScene(kb::kGameplayScene, 4.0)) return false;
  p.Wait(2.0);
  p.Shot("14-level11");
  kb::GamePlayManager* manager = p.Find<kb::GamePlayManager>("GamePlayManager");
  kb::GameObject* bus = kb::GameObject::FindWithTag("Player");
  if (manager == nullptr || bus == nullptr) return false;
  // Over the edge of the map: a few metres down is the fail volume.
  bus->transform().SetPosition(bus->transform().position() + kb::Vec3{0.f, -4.f, 0.f});
  p.Wait(1.8);
  p.Shot("15-failed");
  p.Wait(0.5);
  p.Shot("16-failed-rewarded-video");
  kb::AdMediation::Get().CloseFullScreen();  // the video's close button
  p.Wait(0.2);
  if (!p.Click("RestartButton")) return false;
  p.Wait(1.0);
  kb::Timer* timer = p.Find<kb::Timer>("Timer");
  timer->remainingTime = 3;  // the clock nearly run down
  if (!p.WaitUntil([&] { return timer->gameOverPanel->activeSelf(); }, 6.0)) return false;
  p.Wait(0.5);
  p.Shot("17-time-up");
  p.Wait(1.0);
  kb::AdMediation::Get().CloseFullScreen();
  if (!p.Click("RestartButton")) return false;
  p.Wait(2.0);
  kb::CompleteLevel();
  p.Object("GameplayPanel")->SetActive(false);
  p.Object("CompletePanel")->SetActive(true);
  p.Wait(0.5);
  p.Shot("18-complete");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : "playthrough";
  std::filesystem::create_directories(out);
  kb::Prefs::OpenInMemory();
  kb::Engine engine;
  const int width = argc > 3 ? std::stoi(argv[2]) : 1920, height = argc > 3 ? std::stoi(argv[3]) : 1080;
  kb::DisplaySystem* display = kb::tools::OpenGameWindow(engine, width, height, "kerbside_playthrough");
  if (display == nullptr) return 1;
  engine.LoadSceneNow(kb::kSplashScene);
  Player player(engine, *display, out);
  std::cout << "screens:\n";
  const bool ok = Play(player);
  if (!ok) std::cerr << "the playthrough stopped early in scene '" << engine.activeScene().name() << "'\n";
  kb::Prefs::Close();
  return ok ? 0 : 1;
}
