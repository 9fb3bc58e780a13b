// kerbside_route_shots: drives level 1 in a real window with the keyboard, the way a player
// would, and saves pictures of the passenger route for a person to look through:
//
//   xvfb-run -a -s "-screen 0 1280x720x24" kerbside_route_shots OUT_DIR [LEVEL]
//
// The approach with the station's beacon, both shots of the boarding cut-scene and close views
// of a person walking in, the interior view with the passengers seated, the alighting at the
// last stop and the complete panel.
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include "game_flow/LevelResult.h"
#include "game_flow/MenuManager.h"
#include "game_flow/SceneIndex.h"
#include "passengers/PassengersController.h"
#include "passengers/RouteGuide.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/QualitySettings.h"
#include "screen_run/ScreenRun.h"
#include "vehicle/Tolv_CarControllerV3.h"
#include "vehicle_ui/Tolv_Camera.h"

namespace {

class Driver : public kb::tools::ScreenRun {
 public:
  using ScreenRun::ScreenRun;

  kb::PassengersController& route() { return *engine_.activeScene().FindObjectOfType<kb::PassengersController>(); }
  kb::Engine& engine() { return engine_; }

  // Long stretches step in twentieths of a second: a software renderer draws few frames.
  static constexpr float kStep = 1.f / 20.f;
  void Skip(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i) engine_.Frame(kStep);
  }
  bool SkipUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
      if (done()) return true;
      engine_.Frame(kStep);
    }
    return done();
  }

  // Close views of the first walker from beside its way, drawn over the game's cameras with
  // the driving panel put away, so the whole figure shows: four frames an eighth of a second
  // apart, half a walk cycle, the camera keeping pace.
  void ShotsOfWalker(const std::string& name) {
    kb::GameObject* walker = kb::GameObject::FindWithTag("Passenger_1");
    if (walker == nullptr) {
      std::cerr << "no walker on its way for the close view\n";
      return;
    }
    const kb::Transform& body = walker->transform();
    kb::GameObject& eye = engine_.activeScene().CreateGameObject("Walker View");
    auto& camera = eye.AddComponent<kb::Camera>();
    camera.fieldOfView = 45.f;
    camera.depth = 100.f;
    route().gameplayPanel->SetActive(false);
    const kb::Vec3 side = body.right() * 2.4f + body.forward() * 1.6f + kb::Vec3{0.f, 1.2f, 0.f};
    for (int frame = 1; frame <= 4; ++frame) {
      eye.transform().SetPosition(body.position() + side);
      eye.transform().LookAt(body.position() + kb::Vec3{0.f, 0.85f, 0.f});
      Shot(name + "-" + std::to_string(frame));
      for (int i = 0; i < 2; ++i) engine_.Frame(1.f / 16.f);
    }
    route().gameplayPanel->SetActive(true);
    kb::Destroy(eye);
  }

  // Throttle to a cruise and keep to the start's lane until `station` has been reached.
  bool DriveInto(kb::GameObject& station, float laneX, bool alongX) {
    auto& car = *route().GetComponent<kb::Tolv_CarControllerV3>();
    const bool reached = SkipUntil(
        [&] {
          const kb::Vec3 at = car.transform().position();
          const float drift = alongX ? laneX - at.z : at.x - laneX;
          kb::Input::State().QueueKey(kb::KeyCode::UpArrow, car.state.speed < 32.f);
          kb::Input::State().QueueKey(kb::KeyCode::LeftArrow, drift > 0.15f);
          kb::Input::State().QueueKey(kb::KeyCode::RightArrow, drift < -0.15f);
          return !station.activeSelf();
        },
        90.0);
    for (kb::KeyCode key : {kb::KeyCode::UpArrow, kb::KeyCode::LeftArrow, kb::KeyCode::RightArrow})
      kb::Input::State().QueueKey(key, false);
    return reached;
  }
};

bool Play(Driver& d) {
  d.Skip(2.0);
  auto& car = *d.route().GetComponent<kb::Tolv_CarControllerV3>();
  auto& body = *d.route().GetComponent<kb::Rigidbody>();
  const kb::Vec3 start = car.transform().position();
  const bool alongX = std::abs(car.transform().forward().x) > 0.5f;
  const float lane = alongX ? start.z : start.x;
  const auto stations = d.engine().activeScene().FindObjectOfType<kb::RouteGuide>()->stations;
  d.Skip(1.0);
  d.Shot("01-start-beacon");
  for (std::size_t i = 0; i < stations.size(); ++i) {
    if (!d.DriveInto(*stations[i], lane, alongX)) return false;
    const bool last = i + 1 == stations.size();
    if (i == 0) {
      d.Skip(2.0);
      d.Shot("02-boarding-shot-1");
      d.ShotsOfWalker("02-person-walking");
      d.Skip(10.0);
      d.Shot("03-boarding-shot-2");
    } else if (last) {
      d.Skip(2.6);
      d.Shot("06-alighting-shot-1");
      d.Skip(2.6);
      d.Shot("07-alighting-shot-2");
      break;
    }
    if (!d.SkipUntil([&] { return !body.isKinematic(); }, 30.0)) return false;
    if (i == 0) {
      d.Skip(1.5);
      kb::Tolv_Camera::useInteriorCamera = true;
      d.Skip(0.5);
      d.Shot("04-interior-seated");
      kb::Tolv_Camera::useInteriorCamera = false;
      d.route().mainCamera->SetActive(true);
      d.route().otherCamera->SetActive(false);
      d.Skip(1.5);
      d.Shot("05-subtitle-and-guide");
    }
  }
  if (!d.SkipUntil([] { return kb::levelResult == kb::LevelResult::Completed; }, 10.0)) return false;
  d.Skip(3.2);  // the panel is up; the rewarded video comes half a second later
  d.Shot("08-complete");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : "route_shots";
  std::filesystem::create_directories(out);
  kb::Prefs::OpenInMemory();
  kb::MenuManager::levelNumber = argc > 2 ? std::stoi(argv[2]) : 1;
  kb::Engine engine;
  kb::DisplaySystem* display = kb::tools::OpenGameWindow(engine, 1280, 720, "kerbside_route_shots");
  if (display == nullptr) return 1;
  kb::QualitySettings::SetQualityLevel(0);
  engine.LoadSceneNow(kb::kGameplayScene);
  Driver driver(engine, *display, out);
  std::cout << "screens:\n";
  const bool ok = Play(driver);
  if (!ok) std::cerr << "the drive stopped early\n";
  kb::Prefs::Close();
  return ok ? 0 : 1;
}
