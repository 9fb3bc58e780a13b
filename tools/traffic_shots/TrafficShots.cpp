// kerbside_traffic_shots: pictures of the traffic and the farm work for a person to look at:
//
//   xvfb-run -a -s "-screen 0 1280x720x24" kerbside_traffic_shots OUT_DIR
//
// Level 1 with the bus parked in the lane the first traffic loop turns into, the traffic
// queueing behind it, seen from the corner it came round; level 1 again until traffic waits
// at a red light, seen from behind the queue with the lights' faces in view; then level 12
// with the harvester cutting its way through the wheat.
// A camera of the tool's own looks on from the roadside.
#include <filesystem>
#include <iostream>
#include <string>

#include "ai/SignalStop.h"
#include "game_flow/MenuManager.h"
#include "game_flow/SceneIndex.h"
#include "passengers/PassengersController.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/QualitySettings.h"
#include "screen_run/ScreenRun.h"

namespace {

class Watcher : public kb::tools::ScreenRun {
 public:
  using ScreenRun::ScreenRun;

  kb::PassengersController& route() { return *engine_.activeScene().FindObjectOfType<kb::PassengersController>(); }

  // Long stretches step in twentieths of a second: a software renderer draws few frames.
  void Skip(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 20.0 + 0.5); ++i) engine_.Frame(1.f / 20.f);
  }
  void Load(int level) {
    kb::MenuManager::levelNumber = level;
    engine_.LoadSceneNow(kb::kGameplayScene);
    Wait(0.1);
  }
  // The game's camera let go of the bus and put where the tool looks from.
  void Look(const kb::Vec3& from, const kb::Vec3& at) {
    route().mainCameraRig->SetEnabled(false);
    kb::Transform& camera = route().mainCamera->transform();
    camera.SetPosition(from);
    camera.SetRotation(kb::LookRotation(at - from));
  }
  // The first traffic vehicle a red light holds, within `seconds` of play; null if none.
  kb::SignalStop* HeldAtRed(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 2.0); ++i) {
      for (kb::SignalStop* stop : engine_.activeScene().FindObjectsOfType<kb::SignalStop>())
        if (stop->holding()) return stop;
      Skip(0.5);
    }
    return nullptr;
  }
  int Count(const char* name) {
    int n = 0;
    for (const auto& object : engine_.activeScene().objects())
      if (object->name() == name && object->activeInHierarchy()) ++n;
    return n;
  }
};

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : "traffic_shots";
  std::filesystem::create_directories(out);
  kb::Prefs::OpenInMemory();
  kb::Engine engine;
  kb::DisplaySystem* display = kb::tools::OpenGameWindow(engine, 1280, 720, "kerbside_traffic_shots");
  if (display == nullptr) return 1;
  kb::QualitySettings::SetQualityLevel(0);
  Watcher watcher(engine, *display, out);
  std::cout << "screens:\n";

  watcher.Load(1);
  // Parked in the northbound lane of x = -150, where the first loop's traffic turns in.
  watcher.route().transform().SetPositionAndRotation({-146.5f, 0.3f, -5.f}, kb::Euler(0.f, 0.f, 0.f));
  watcher.Skip(16.0);
  watcher.Look({-145.f, 7.f, -78.f}, {-147.f, 1.f, -30.f});
  watcher.Wait(0.2);
  watcher.Shot("01-traffic-queueing-behind-the-bus");

  watcher.Load(1);
  if (kb::SignalStop* held = watcher.HeldAtRed(120.0)) {
    watcher.Skip(5.0);  // the ones behind close up while the light stays red
    const kb::Transform& car = held->transform();
    const kb::Vec3 at = car.position(), ahead = car.forward(), right = car.right();
    // From the pavement behind the queue, in line with the head on the near right-hand
    // corner, whose lamps face the waiting traffic.
    watcher.Look(at - ahead * 18.f + right * 4.5f + kb::Vec3(0.f, 4.5f, 0.f), at + ahead * 8.f + right * 2.f + kb::Vec3(0.f, 2.f, 0.f));
    watcher.Wait(0.2);
    watcher.Shot("02-traffic-waiting-at-a-red-light");
  } else {
    std::cout << "no traffic came to a red light in 120 s\n";
  }

  watcher.Load(12);
  const int standing = watcher.Count("Tufts");  // one holder of tufts a crop
  watcher.Skip(30.0);
  std::cout << "crops standing: " << standing << " at the start, " << watcher.Count("Tufts") << " after 30 s\n";
  if (const kb::GameObject* harvester = kb::GameObject::FindWithTag("Harvester")) {
    const kb::Transform& body = harvester->transform();
    const kb::Vec3 at = body.position();
    // From the headland ahead of it and to one side, over the wheat it is about to cut.
    watcher.Look(at + body.forward() * 18.f + body.right() * 10.f + kb::Vec3(0.f, 7.f, 0.f), at + kb::Vec3(0.f, 1.5f, 0.f));
    watcher.Wait(0.2);
    watcher.Shot("03-harvester-in-the-wheat");
  } else {
    std::cout << "level 12 has no harvester\n";
  }
  kb::Prefs::Close();
  return 0;
}
