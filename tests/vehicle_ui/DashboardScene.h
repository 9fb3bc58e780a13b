/*
 * Builds the whole scene in the constructor and runs one frame, so a test begins with started
 * components. From there a test either runs frames through fx, letting bus and dashboard update
 * themselves, or writes into car().state and calls Update() and then Refresh() by hand for exact
 * values. The raw pointers only refer to objects living in the scene that fx runs, so they must
 * not be kept beyond this struct.
 */
#pragma once
// The player's city bus standing on a floor in a headless scene, with a dashboard on a
// canvas: inputs and display on one object, its needles, labels and lamps, and any
// option buttons a test adds.
#include "content/vehicles/CityBus.h"
#include "kb_testing/EngineFixture.h"
#include "kb_testing/SettingsOverride.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Colliders.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "vehicle/Tolv_CarControllerV3.h"
#include "vehicle/Tolv_Settings.h"
#include "vehicle_ui/Tolv_DashboardInputs.h"
#include "vehicle_ui/Tolv_UIDashboardButton.h"
#include "vehicle_ui/Tolv_UIDashboardDisplay.h"

namespace kb::testing {

struct DashboardScene {
  explicit DashboardScene(int buses = 1, float frameSeconds = 1.f / 60.f) : fx(frameSeconds) {
    fx.engine.AddSystem<InputSystem>();
    // Input state is global; the reset drops whatever an earlier test left pressed.
    Input::Reset();
    fx.Load([&](Scene& scene) {
      GameObject& floor = scene.CreateGameObject("Floor");
      // The box is 1 high and centred at -0.5, so its top lies at y = 0, where the buses are
      // placed.
      floor.transform().SetPosition({0.f, -0.5f, 0.f});
      floor.AddComponent<BoxCollider>().SetSize({400.f, 1.f, 400.f});
      // Buses stand 10 units apart along x so that they do not overlap.
      for (int i = 0; i < buses; ++i)
        cars.push_back(content::BuildCityBus(scene, Vec3(10.f * static_cast<float>(i), 0.f, 0.f)).controller);
      canvas = &ui::CreateCanvas(scene, "Dashboard Canvas");
      GameObject& panel = ui::CreateObject(*canvas, "Dashboard", {});
      inputs = &panel.AddComponent<Tolv_DashboardInputs>();
      // The fields are filled inside Load, before the first frame runs and the dashboard starts
      // using them.
      inputs->RPMNeedle = &ui::CreateImage(panel, "RPM Needle", {}).gameObject();
      inputs->KMHNeedle = &ui::CreateImage(panel, "KMH Needle", {}).gameObject();
      display = &panel.AddComponent<Tolv_UIDashboardDisplay>();
      display->RPMLabel = &ui::CreateText(panel, "RPM", "", {});
      display->KMHLabel = &ui::CreateText(panel, "KMH", "", {});
      display->GearLabel = &ui::CreateText(panel, "Gear", "", {});
      display->ABS = &ui::CreateImage(panel, "ABS", {});
      display->ESP = &ui::CreateImage(panel, "ESP", {});
      display->Park = &ui::CreateImage(panel, "Park", {});
      display->Headlights = &ui::CreateImage(panel, "Headlights", {});
      display->leftIndicator = &ui::CreateImage(panel, "Left", {});
      display->rightIndicator = &ui::CreateImage(panel, "Right", {});
    });
    fx.Frames(1);  // everything started; the buses have announced themselves
  }

  // An index outside the list, negative ones included, makes at() throw instead of reading past
  // the end.
  Tolv_CarControllerV3& car(int i = 0) { return *cars.at(static_cast<std::size_t>(i)); }
  // A button of `type` with an image to colour.
  Tolv_UIDashboardButton& AddButton(Tolv_UIDashboardButton::ButtonType type) {
    GameObject& object = ui::CreateImage(*canvas, "Option", {}).gameObject();
    // Inactive until the type is set; otherwise the button would wake up with its default type.
    object.SetActive(false);
    auto& button = object.AddComponent<Tolv_UIDashboardButton>();
    button._buttonType = type;
    object.SetActive(true);
    return button;
  }
  // Needs an Image on the button's own object, which AddButton provides.
  Color ColorOf(const Tolv_UIDashboardButton& button) { return button.GetComponent<Image>()->color; }

  EngineFixture fx;
  std::vector<Tolv_CarControllerV3*> cars;
  GameObject* canvas = nullptr;
  Tolv_DashboardInputs* inputs = nullptr;
  Tolv_UIDashboardDisplay* display = nullptr;
};

}  // namespace kb::testing
