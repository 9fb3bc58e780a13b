/*
 * Each frame lays out the controls for the steering mode in use, reads them into the value fields,
 * then writes those fields to the listed vehicles that can be controlled and have no AI. The list
 * is rebuilt by a scene search on enabling and on each non-AI player spawn; entries that have
 * become null are skipped. ChangeController moves no control itself: the layout is redone in the
 * next update.
 */
#include "vehicle_ui/Tolv_MobileButtons.h"

#include <algorithm>
#include <type_traits>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "vehicle/Tolv_CarControllerV3.h"
#include "vehicle/Tolv_Settings.h"
#include "vehicle_ui/Tolv_Camera.h"
#include "vehicle_ui/Tolv_UIController.h"
#include "vehicle_ui/Tolv_UISteeringWheelController.h"
#include "session/Session.h"

namespace kb {
namespace {

constexpr float kMaxBoost = 2.5f;

// Lets Show and Shown take a Ref to either a GameObject or a component, with null standing for a
// control left out. The branch is chosen at compile time, so the other one need not compile for T.
template <class T>
GameObject* ObjectOf(const Ref<T>& control) {
  if constexpr (std::is_same_v<T, GameObject>) {
    return control.getOrNull();
  } else {
    T* c = control.getOrNull();
    return c != nullptr ? &c->gameObject() : nullptr;
  }
}

// Does nothing for an absent control or one already in the wanted state, so it can be called every
// frame without repeating SetActive.
template <class T>
void Show(const Ref<T>& control, bool shown) {
  if (GameObject* object = ObjectOf(control); object != nullptr && object->activeSelf() != shown)
    object->SetActive(shown);
}

template <class T>
bool Shown(const Ref<T>& control) {
  GameObject* object = ObjectOf(control);
  return object != nullptr && object->activeSelf();
}

}  // namespace

const Tolv_Settings& Tolv_MobileButtons::settings() {
  if (!settings_) settings_ = Tolv_Settings::Instance();
  return *settings_;
}

void Tolv_MobileButtons::OnEnable() {
  spawned_ = Tolv_CarControllerV3::OnTolvPlayerSpawned.Subscribe(
      [this](Tolv_CarControllerV3* controller) { HandlePlayerSpawned(controller); });
  // Vehicles that spawned before the subscription raised no event here, so the scene is searched
  // at once.
  GetVehicles();
}

void Tolv_MobileButtons::OnDisable() { spawned_.Reset(); }

void Tolv_MobileButtons::HandlePlayerSpawned(Tolv_CarControllerV3* controller) {
  if (controller != nullptr && !controller->AIController) GetVehicles();
}

void Tolv_MobileButtons::GetVehicles() {
  carControllers.clear();
  for (Tolv_CarControllerV3* controller : scene().FindObjectsOfType<Tolv_CarControllerV3>())
    carControllers.emplace_back(controller);
}

void Tolv_MobileButtons::Start() {
  if (ControllerTypeInUse(settings()) != ControllerType::Mobile) {
    Show(gasButton, false);
    Show(leftButton, false);
    Show(rightButton, false);
    Show(brakeButton, false);
    Show(steeringWheel, false);
    Show(handbrakeButton, false);
    Show(NOSButton, false);
    Show(gearButton, false);
    SetEnabled(false);
    return;
  }
  // Taken before the first update, because tilt steering moves the brake and the other two modes
  // need the original place to return it to.
  if (Tolv_UIController* brake = brakeButton.getOrNull())
    if (auto* rect = brake->GetComponent<RectTransform>()) brakeButtonHome = rect->anchoredPosition();
}

void Tolv_MobileButtons::MoveBrakeTo(glm::vec2 anchoredPosition) const {
  if (Tolv_UIController* brake = brakeButton.getOrNull())
    if (auto* rect = brake->GetComponent<RectTransform>()) rect->SetAnchoredPosition(anchoredPosition);
}

void Tolv_MobileButtons::LayOutSteeringMode(const Tolv_Settings& s) {
  if (SteeringWheelInUse(s)) {
    Session::Current().settings.useAccelerometerForSteering = false;  // the wheel wins
    if (Tolv_UISteeringWheelController* wheel = steeringWheel.getOrNull()) {
      // The brake is sent home just on the frame the wheel comes back, not on every frame of wheel
      // steering.
      if (!wheel->gameObject().activeSelf()) {
        wheel->gameObject().SetActive(true);
        MoveBrakeTo(brakeButtonHome);
      }
      // The wheel keeps working while the interior view hides it behind the cabin's own.
      if (Image* image = wheel->wheelImage.getOrNull())
        image->color = Tolv_Camera::useInteriorCamera ? Color::Clear() : Color::White();
    }
    Show(leftButton, false);
    Show(rightButton, false);
  } else if (AccelerometerSteeringInUse(s)) {
    // With both hands on the edges of a tilted screen, the brake goes where the left thumb is.
    Tolv_UIController* brake = brakeButton.getOrNull();
    // Hiding the left button does not move it, so its position can still be copied on later
    // frames.
    Tolv_UIController* left = leftButton.getOrNull();
    if (brake != nullptr && left != nullptr) brake->transform().SetPosition(left->transform().position());
    Show(steeringWheel, false);
    Show(leftButton, false);
    Show(rightButton, false);
  } else {
    Show(steeringWheel, false);
    // A hidden left button means another mode was in use. Tilt steering puts the brake on this
    // button's spot, so the brake has to go home as the button returns.
    if (leftButton && !Shown(leftButton)) {
      MoveBrakeTo(brakeButtonHome);
      Show(leftButton, true);
    }
    Show(rightButton, true);
  }
}

void Tolv_MobileButtons::ReadValues(const Tolv_Settings& s) {
  gasValue = GetButtonInput(gasButton.getOrNull());
  brakeValue = GetButtonInput(brakeButton.getOrNull());
  leftValue = GetButtonInput(leftButton.getOrNull());
  rightValue = GetButtonInput(rightButton.getOrNull());
  // Without a wheel the field keeps its value, 0 from the start, and adds nothing to the steering.
  if (const Tolv_UISteeringWheelController* wheel = steeringWheel.getOrNull()) wheelValue = wheel->input;
  // Zero outside tilt steering, so holding the device at an angle cannot add to the buttons or the
  // wheel.
  tiltValue = AccelerometerSteeringInUse(s) ? Input::acceleration().x * s.gyroSensitivity : 0.f;
  handbrakeValue = GetButtonInput(handbrakeButton.getOrNull());
  // An input of 0 is raised to 1, 0.5 gives 1.25 and 1 gives the full 2.5; anything up to 0.4
  // leaves the boost at 1.
  boostValue = std::clamp(GetButtonInput(NOSButton.getOrNull()) * kMaxBoost, 1.f, kMaxBoost);
}

// Skipped vehicles keep the inputs they had. Left and right held together cancel to 0, while right
// at 1 with a tilt of 0.4 sums to 1.4 and is cut to 1.
void Tolv_MobileButtons::WriteVehicles() const {
  for (const Ref<Tolv_CarControllerV3>& entry : carControllers) {
    Tolv_CarControllerV3* controller = entry.getOrNull();
    if (controller == nullptr || !controller->canControl || controller->AIController) continue;
    DriverInputs& in = controller->inputs;
    in.gasInput = gasValue;
    in.brakeInput = brakeValue;
    // Left against right, plus the wheel and the tilt. A steep tilt alone can ask for more
    // than full lock; the wheels never turn further than that.
    in.steerInput = std::clamp(-leftValue + rightValue + wheelValue + tiltValue, -1.f, 1.f);
    in.handbrakeInput = handbrakeValue;
    in.boostInput = boostValue;
  }
}

// The boost button only for a player's vehicle with nitrous fitted.
bool Tolv_MobileButtons::PlayerHasNitrous() const {
  for (const Ref<Tolv_CarControllerV3>& entry : carControllers) {
    const Tolv_CarControllerV3* controller = entry.getOrNull();
    if (controller != nullptr && controller->canControl && !controller->AIController && controller->engine.useNOS)
      return true;
  }
  return false;
}

// The order matters: the layout may clear the session's tilt flag, so it runs before the values
// are read, and reading comes before writing so that a press reaches the vehicles in the same
// frame.
void Tolv_MobileButtons::Update() {
  const Tolv_Settings& s = settings();
  LayOutSteeringMode(s);
  Show(NOSButton, PlayerHasNitrous());
  ReadValues(s);
  WriteVehicles();
}

void Tolv_MobileButtons::ChangeController() {
  // The player's choice lasts the run; the shared settings keep what the game ships with.
  SettingsOverlay& s = Session::Current().settings;
  // Tilt steering is skipped on a machine without an accelerometer: it would leave no way to steer.
  if (controllerModeIndex == 1 && !Input::accelerometerPresent()) controllerModeIndex = 2;
  // The index holds the mode this press selects, and each case stores the one after it. Starting
  // from 1, three presses give tilt, wheel, buttons; with no accelerometer 1 has become 2 above,
  // so presses alternate between wheel and buttons.
  switch (controllerModeIndex) {
    case 1:
      s.useAccelerometerForSteering = true;
      s.useSteeringWheelForSteering = false;
      controllerModeIndex = 2;
      break;
    case 2:
      s.useAccelerometerForSteering = false;
      s.useSteeringWheelForSteering = true;
      controllerModeIndex = 0;
      break;
    default:
      s.useAccelerometerForSteering = false;
      s.useSteeringWheelForSteering = false;
      controllerModeIndex = 1;
      break;
  }
}

void Tolv_MobileButtons::ChangeCamera() {
  // The count starts at 1, so the first press enters the interior view and the second, at 2,
  // leaves it. The static flag set below also tells LayOutSteeringMode to draw the on-screen wheel
  // clear.
  const bool interior = cameraToggleCount % 2 != 0;
  Show(driver, !interior);
  Show(otherCamera, interior);
  Show(mainCamera, !interior);
  Tolv_Camera::useInteriorCamera = interior;
  ++cameraToggleCount;
}

}  // namespace kb
