// kerbside_map_shots: pictures of a level's map for a person to look through, from the
// chase camera behind the bus and from fixed spots the map names (a station, the mud, the
// river, above), then the same chase view with the sun low for dusk:
//
//   xvfb-run -a -s "-screen 0 1280x720x24" kerbside_map_shots OUT_DIR LEVEL [DRIVE] [NAME X Y Z YAW PITCH]...
//
// DRIVE ("drive=S") lets the autopilot take the bus for S seconds before the chase picture
// (and on until a station lets it go, if one holds it then).
// Each NAME X Y Z YAW PITCH puts the camera at (X, Y, Z) looking along YAW (degrees about y,
// 0 toward +z) and PITCH (degrees down) for one picture.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "game_flow/MenuManager.h"
#include "game_flow/SceneIndex.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Color.h"
#include "platform/render/Light.h"
#include "platform/render/QualitySettings.h"
#include "screen_run/ScreenRun.h"
#include "session/Session.h"

namespace {

struct Spot {
  std::string name;
  kb::Vec3 at{0.f};
  float yaw = 0.f, pitch = 0.f;
};

bool Play(kb::tools::ScreenRun& run, kb::Engine& engine, const std::vector<Spot>& spots, double drive) {
  run.Wait(4.0 + drive);
  // A station holding the bus shows its boarding scene through a camera of its own, which
  // the spots cannot move: wait for the game's camera back.
  run.WaitUntil([] { return kb::Camera::main() != nullptr; }, 40.0);
  run.Shot("chase");
  kb::Camera* camera = kb::Camera::main();
  if (camera == nullptr) return false;
  kb::Transform& view = camera->transform();
  // The rig's scripts, on the camera and the objects above it, would pull it back behind the bus.
  std::vector<kb::Component*> paused;
  for (kb::Transform* t = &view; t != nullptr; t = t->parent())
    for (const auto& component : t->gameObject().components())
      if (kb::Component* script = component.get(); script != camera && script->enabled()) {
        script->SetEnabled(false);
        paused.push_back(script);
      }
  const kb::Vec3 chaseAt = view.position();
  const kb::Quat chaseRotation = view.rotation();
  for (const Spot& spot : spots) {
    view.SetPosition(spot.at);
    view.SetRotation(kb::Euler(spot.pitch, spot.yaw, 0.f));
    run.Wait(0.1);
    run.Shot(spot.name);
  }
  // Dusk from the chase view again: the rig eases toward the bus from wherever it is let go.
  view.SetPosition(chaseAt);
  view.SetRotation(chaseRotation);
  for (kb::Component* script : paused) script->SetEnabled(true);
  for (kb::Light* light : engine.activeScene().FindObjectsOfType<kb::Light>())
    if (light->gameObject().name() == "Sun") {
      light->transform().SetEulerAngles({8.f, -70.f, 0.f});
      light->color = kb::Rgba8(255, 150, 90);
      light->intensity = 0.7f;
    }
  run.Wait(1.0);
  run.Shot("dusk");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string drivePrefix = "drive=";
  const bool drives = argc > 3 && std::string(argv[3]).starts_with(drivePrefix);
  const int first = drives ? 4 : 3;
  if (argc < 3 || (argc - first) % 6 != 0) {
    std::cerr << "usage: kerbside_map_shots OUT_DIR LEVEL [drive=SECONDS] [NAME X Y Z YAW PITCH]...\n";
    return 2;
  }
  const double drive = drives ? std::stod(std::string(argv[3]).substr(drivePrefix.size())) : 0.0;
  kb::Session::Current().settings.autopilot = drives;
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  std::vector<Spot> spots;
  for (int i = first; i + 5 < argc; i += 6)
    spots.push_back({argv[i], {std::stof(argv[i + 1]), std::stof(argv[i + 2]), std::stof(argv[i + 3])},
                     std::stof(argv[i + 4]), std::stof(argv[i + 5])});
  kb::Prefs::OpenInMemory();
  kb::MenuManager::levelNumber = std::stoi(argv[2]);
  kb::Engine engine;
  kb::DisplaySystem* display = kb::tools::OpenGameWindow(engine, 1280, 720, "kerbside_map_shots");
  if (display == nullptr) return 1;
  kb::QualitySettings::SetQualityLevel(2);
  engine.LoadSceneNow(kb::kGameplayScene);
  kb::tools::ScreenRun run(engine, *display, out);
  const bool ok = Play(run, engine, spots, drive);
  kb::Prefs::Close();
  return ok ? 0 : 1;
}
