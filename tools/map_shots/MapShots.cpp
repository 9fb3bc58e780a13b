// kerbside_map_shots: pictures of the city for a person to look through, in a real window:
//
//   xvfb-run -a -s "-screen 0 1280x720x24" kerbside_map_shots OUT_DIR
//
// The chase view at a level's start, the city from above, a station, a junction with its
// traffic lights, and the evening streets of a dusk level.
#include <filesystem>
#include <string>

#include "game_flow/MenuManager.h"
#include "game_flow/SceneIndex.h"
#include "platform/core/Scene.h"
#include "platform/prefs/Prefs.h"
#include "screen_run/ScreenRun.h"
#include "vehicle_ui/Tolv_Camera.h"

namespace {

struct View {
  const char* name;
  int level;
  bool chase;         // the game's own camera behind the bus
  kb::Vec3 at, look;  // else a camera here looking there
};

constexpr View kViews[] = {
    {"chase", 4, true, {}, {}},
    {"above", 4, false, {-20.f, 230.f, -250.f}, {0.f, 0.f, 10.f}},
    {"station", 4, false, {-62.f, 3.2f, 8.f}, {-76.f, 1.2f, 30.f}},
    {"junction", 4, false, {-76.f, 7.f, 12.f}, {-56.f, 0.5f, 34.f}},
    {"roundabout", 1, false, {-120.f, 22.f, 95.f}, {-150.f, 0.f, 122.f}},
    {"canal", 3, false, {150.f, 6.f, -100.f}, {156.f, 0.f, -60.f}},
    {"dusk-chase", 10, true, {}, {}},
    {"dusk-street", 9, false, {110.f, 4.f, 100.f}, {118.f, 2.f, 40.f}},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  kb::Prefs::OpenInMemory();
  kb::Engine engine;
  kb::DisplaySystem* display = kb::tools::OpenGameWindow(engine, 1280, 720, "kerbside_map_shots");
  if (display == nullptr) return 1;
  kb::tools::ScreenRun run(engine, *display, out);
  for (const View& view : kViews) {
    kb::MenuManager::levelNumber = view.level;
    engine.LoadSceneNow(kb::kGameplayScene);
    // Long steps: a software renderer draws few frames, and the camera settles in a few.
    for (int i = 0; i < (view.chase ? 40 : 3); ++i) engine.Frame(1.f / 20.f);
    if (!view.chase)
      if (auto* rig = engine.activeScene().FindObjectOfType<kb::Tolv_Camera>()) {
        rig->SetEnabled(false);
        rig->transform().SetPosition(view.at);
        rig->transform().LookAt(view.look);
      }
    run.Shot(view.name);
  }
  kb::Prefs::Close();
  return 0;
}
