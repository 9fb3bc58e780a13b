#pragma once
// A headless gameplay corner for the touch controls: a canvas at the reference resolution
// with every control at a known screen point, the hub wired to them, and three city buses
// on a floor: the player's, one the player may not drive and one an AI driver drives.
// Pointers go through the input layer exactly as SDL events would.
#include "kb_testing/SettingsOverride.h"
#include "kb_testing/UiFixture.h"
#include "vehicle/Tolv_CarControllerV3.h"
#include "vehicle_ui/Tolv_Camera.h"
#include "vehicle_ui/Tolv_MobileButtons.h"
#include "vehicle_ui/Tolv_UIController.h"
#include "vehicle_ui/Tolv_UISteeringWheelController.h"

namespace kb::testing {

// Screen points of the controls (canvas scale 1 at 1920 x 1080).
inline constexpr glm::vec2 kGas{1700, 200}, kBrake{1500, 200}, kLeft{200, 200}, kRight{400, 200};
inline constexpr glm::vec2 kHandbrake{1700, 420}, kNos{1500, 420}, kWheel{300, 300};
inline constexpr float kWheelSize = 300.f;

class TouchRig : public UiFixture {
 public:
  // `type`: the controller type the settings choose for this test; both steering flags start off.
  explicit TouchRig(ControllerType type = ControllerType::Mobile);

  Tolv_MobileButtons* hub = nullptr;
  Tolv_UIController *gas = nullptr, *brake = nullptr, *left = nullptr, *right = nullptr;
  Tolv_UIController *handbrake = nullptr, *nos = nullptr;
  Tolv_UISteeringWheelController* wheel = nullptr;
  Tolv_CarControllerV3 *player = nullptr, *parked = nullptr, *ai = nullptr;
  GameObject *mainCamera = nullptr, *otherCamera = nullptr;

  SettingsOverride settings;
};

}  // namespace kb::testing
