/*
 * Builds the whole test scene in the constructor: floor, three buses, two camera objects, then a
 * canvas whose controls are handed to the hub. Settings are written before the load, so code that
 * reads them while the scene is built sees the test's choice. The public pointers are filled
 * during the load and refer to objects the scene holds.
 */
#include "TouchRig.h"

#include "content/vehicles/CityBus.h"
#include "platform/core/Scene.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "vehicle/SurfaceMaterials.h"

namespace kb::testing {
namespace {

// Half of 1920 x 1080. Subtracting it turns a screen point into an offset from the canvas centre:
// kGas {1700, 200} becomes {740, -340}.
constexpr glm::vec2 kCentre{960, 540};

Tolv_UIController& Button(GameObject& canvas, const char* name, glm::vec2 at) {
  return ui::CreateImage(canvas, name, {.position = at - kCentre, .size = {160, 160}})
      .gameObject()
      .AddComponent<Tolv_UIController>();
}

Tolv_CarControllerV3& Bus(Scene& scene, float x) {
  return *content::BuildCityBus(scene, Vec3(x, 0.f, 0.f), 0.f).controller;
}

}  // namespace

TouchRig::TouchRig(ControllerType type) {
  settings->controllerType = type;
  settings->useSteeringWheelForSteering = false;
  settings->useAccelerometerForSteering = false;
  // This flag is static, so a value set earlier in the same process would otherwise carry into
  // this test.
  Tolv_Camera::useInteriorCamera = false;
  Load([&](Scene& scene) {
    GameObject& floor = scene.CreateGameObject("Asphalt");
    // The box is 1 high and centred at -0.5, which puts its top at y = 0, the height the buses are
    // built at.
    floor.transform().SetPosition({0.f, -0.5f, 0.f});
    auto& box = floor.AddComponent<BoxCollider>();
    box.SetSize({400.f, 1.f, 400.f});
    box.SetSharedMaterial(SurfaceMaterials::Get("Asphalt"));
    player = &Bus(scene, 0.f);
    parked = &Bus(scene, 20.f);
    parked->canControl = false;
    ai = &Bus(scene, 40.f);
    ai->AIController = true;
    mainCamera = &scene.CreateGameObject("MainCamera");
    mainCamera->AddComponent<Camera>();
    otherCamera = &scene.CreateGameObject("InteriorCamera");
    otherCamera->AddComponent<Camera>();
    otherCamera->SetActive(false);

    GameObject& canvas = ui::CreateCanvas(scene);
    hub = &canvas.AddComponent<Tolv_MobileButtons>();
    gas = &Button(canvas, "Gas", kGas);
    brake = &Button(canvas, "Brake", kBrake);
    left = &Button(canvas, "Left", kLeft);
    right = &Button(canvas, "Right", kRight);
    handbrake = &Button(canvas, "Handbrake", kHandbrake);
    nos = &Button(canvas, "NOS", kNos);
    GameObject& wheelObject =
        ui::CreateImage(canvas, "Wheel", {.position = kWheel - kCentre, .size = {kWheelSize, kWheelSize}}).gameObject();
    wheelObject.AddComponent<CanvasGroup>();
    wheelObject.AddComponent<EventTrigger>();
    wheel = &wheelObject.AddComponent<Tolv_UISteeringWheelController>();

    // The hub reaches the controls through these pointers, so a new control needs a line here as
    // well as a Button call.
    hub->mainCamera = mainCamera;
    hub->otherCamera = otherCamera;
    hub->gasButton = gas;
    hub->brakeButton = brake;
    hub->leftButton = left;
    hub->rightButton = right;
    hub->steeringWheel = wheel;
    hub->handbrakeButton = handbrake;
    hub->NOSButton = nos;
  });
  // One frame runs before the test body gets the rig.
  Frames(1);
}

}  // namespace kb::testing
