// kerbside_dashboard_drive: starts a level, holds the throttle and works the dashboard's
// buttons, saving a picture at each step, for a person to look at the gauges, lamps and
// option buttons in motion. With `touch` the touch controls are shown too, to see the two
// side by side.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" kerbside_dashboard_drive OUT_DIR [LEVEL] [WIDTHxHEIGHT] [touch]
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "game_flow/MenuManager.h"
#include "game_flow/SceneIndex.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "screen_run/ScreenRun.h"
#include "vehicle/Tolv_Settings.h"
#include "session/Session.h"

namespace {

class Driver : public kb::tools::ScreenRun {
 public:
  using ScreenRun::ScreenRun;

  bool Press(const std::string& name) {
    auto* button = Find<kb::Button>(name);
    if (button == nullptr) {
      std::cerr << "no button '" << name << "' on screen\n";
      return false;
    }
    button->Press();
    Wait(0.1);
    return true;
  }
};

bool Drive(Driver& d) {
  d.Wait(2.5);  // the countdown starts and the engine runs
  d.Shot("1-standing");
  kb::Input::State().QueueKey(kb::KeyCode::UpArrow, true);
  d.Wait(4.0);
  d.Shot("2-accelerating");
  if (!d.Press("LightsButton") || !d.Press("LightsButton") || !d.Press("LeftSignal") || !d.Press("ABSButton"))
    return false;
  kb::Input::State().QueueKey(kb::KeyCode::Space, true);  // the handbrake lamp
  d.Wait(0.3);
  d.Shot("3-lamps-and-options");
  kb::Input::State().QueueKey(kb::KeyCode::Space, false);
  if (!d.Press("HazardButton") || !d.Press("TintButton")) return false;
  auto* red = d.Find<kb::Slider>("RSlider");
  auto* green = d.Find<kb::Slider>("GSlider");
  if (red == nullptr || green == nullptr) return false;
  red->SetValue(0.35f);
  green->SetValue(0.8f);
  d.Wait(2.0);
  d.Shot("4-hazards-and-tint");
  if (!d.Press("GfxLowButton")) return false;
  d.Shot("5-low-graphics");
  return d.Press("GfxHighButton");
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : "dashboard";
  const int level = argc > 2 ? std::stoi(argv[2]) : 1;
  int width = 1920, height = 1080;
  if (argc > 3 && std::sscanf(argv[3], "%dx%d", &width, &height) != 2) {
    std::cerr << "the window size is WIDTHxHEIGHT, not '" << argv[3] << "'\n";
    return 2;
  }
  const bool touch = argc > 4 && std::string(argv[4]) == "touch";
  std::filesystem::create_directories(out);
  kb::Prefs::OpenInMemory();
  kb::Engine engine;
  kb::DisplaySystem* display = kb::tools::OpenGameWindow(engine, width, height, "kerbside_dashboard_drive");
  if (display == nullptr) return 1;
  kb::Session::Current().settings.touchControls = touch;
  kb::MenuManager::levelNumber = level;
  engine.LoadSceneNow(kb::kGameplayScene);
  Driver driver(engine, *display, out);
  std::cout << "pictures:\n";
  const bool ok = Drive(driver);
  kb::Prefs::Close();
  return ok ? 0 : 1;
}
