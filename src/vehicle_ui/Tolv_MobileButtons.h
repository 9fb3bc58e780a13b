#pragma once
// The touch controls' hub, on the touch-control panel: reads the pedals, the steering (left
// and right buttons, the on-screen wheel or the device's tilt), the handbrake and nitrous
// buttons, and writes them into every player vehicle the player may drive, each frame.
// Its two buttons cycle the steering mode and toggle the interior view.
//
// It runs only when the vehicle settings choose the touch controls; otherwise it hides them
// and stays off, and the vehicles read the keyboard themselves.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "vehicle/WheelCommand.h"

namespace kb {

struct Tolv_Settings;
class GameObject;
class Tolv_CarControllerV3;
class Tolv_UIController;
class Tolv_UISteeringWheelController;

class Tolv_MobileButtons final : public Component {
 public:
  // Writes the vehicle's inputs before the vehicle reads them.
  static constexpr int kUpdateOrder = kDriverInputUpdateOrder;

  // The interior-view toggle's objects.
  Ref<GameObject> mainCamera, otherCamera, driver;
  // Every vehicle in the scene, taken when enabled and whenever a player vehicle appears.
  std::vector<Ref<Tolv_CarControllerV3>> carControllers;
  // Any control may be left out.
  Ref<Tolv_UIController> gasButton, brakeButton, leftButton, rightButton;
  Ref<Tolv_UISteeringWheelController> steeringWheel;
  Ref<Tolv_UIController> handbrakeButton, NOSButton;
  Ref<GameObject> gearButton;  // the dashboard's gear lever, hidden with the touch controls

  float gasValue = 0.f, brakeValue = 0.f, leftValue = 0.f, rightValue = 0.f, handbrakeValue = 0.f;
  float wheelValue = 0.f;
  float tiltValue = 0.f;
  float boostValue = 1.f;        // 1..2.5
  glm::vec2 brakeButtonHome{0.f};  // the brake button's anchored position as built
  int controllerModeIndex = 1;     // place in the steering-mode cycle
  int cameraToggleCount = 1;

  // Next steering mode: tilt, then the wheel, then the buttons, and round again.
  void ChangeController();
  // Into the interior view, or back out of it.
  void ChangeCamera();
  void GetVehicles();
  void HandlePlayerSpawned(Tolv_CarControllerV3* controller);

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  const Tolv_Settings& settings();
  void LayOutSteeringMode(const Tolv_Settings& s);
  void ReadValues(const Tolv_Settings& s);
  void WriteVehicles() const;
  bool PlayerHasNitrous() const;
  void MoveBrakeTo(glm::vec2 anchoredPosition) const;

  Ref<const Tolv_Settings> settings_;
  Event<Tolv_CarControllerV3*>::Subscription spawned_;
};

}  // namespace kb
