// kerbside_cabin_shots: what the driver sees from the cab of level 1's bus after pulling
// away, for a person to look at as the mirrors or the cab change: the hood view with both
// mirrors, the interior view, the hood view again with the diagnostic overlay on, and with
// the dipped head lamps on the road ahead.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" kerbside_cabin_shots OUT_DIR [QUALITY 0-5]
#include <filesystem>
#include <iostream>
#include <string>

#include "game_flow/MenuManager.h"
#include "game_flow/SceneIndex.h"
#include "passengers/PassengersController.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/QualitySettings.h"
#include "screen_run/ScreenRun.h"
#include "vehicle/Telemetry.h"
#include "vehicle/Tolv_CarControllerV3.h"
#include "vehicle_ui/Tolv_Camera.h"

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : "cabin_shots";
  std::filesystem::create_directories(out);
  kb::Prefs::OpenInMemory();
  kb::MenuManager::levelNumber = 1;
  kb::Engine engine;
  kb::DisplaySystem* display = kb::tools::OpenGameWindow(engine, 1280, 720, "kerbside_cabin_shots");
  if (display == nullptr) return 1;
  kb::QualitySettings::SetQualityLevel(argc > 2 ? std::stoi(argv[2]) : 5);
  engine.LoadSceneNow(kb::kGameplayScene);
  kb::tools::ScreenRun run(engine, *display, out);
  std::cout << "screens:\n";
  run.Wait(2.5);  // the traffic starts two seconds in
  auto* rig = engine.activeScene().FindObjectOfType<kb::Tolv_Camera>();
  auto* route = engine.activeScene().FindObjectOfType<kb::PassengersController>();
  if (rig == nullptr || route == nullptr) {
    std::cerr << "level 1 has no camera rig or bus\n";
    return 1;
  }
  rig->ChangeCamera(kb::Tolv_Camera::CameraMode::FPS);
  kb::Input::State().QueueKey(kb::KeyCode::UpArrow, true);
  run.Wait(2.0);
  kb::Input::State().QueueKey(kb::KeyCode::UpArrow, false);
  run.Wait(0.3);
  run.Shot("hood-mirrors");

  kb::Tolv_Camera::useInteriorCamera = true;
  run.Wait(0.5);
  run.Shot("interior");
  kb::Tolv_Camera::useInteriorCamera = false;
  route->mainCamera->SetActive(true);
  route->otherCamera->SetActive(false);
  auto& car = *route->GetComponent<kb::Tolv_CarControllerV3>();
  kb::ToggleTelemetry(car.settings());
  run.Wait(0.2);
  run.Shot("telemetry");

  kb::ToggleTelemetry(car.settings());
  car.state.lowBeamHeadLightsOn = true;
  run.Wait(0.5);
  run.Shot("hood-low-beam");
  kb::Prefs::Close();
  return 0;
}
