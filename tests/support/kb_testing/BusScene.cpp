/*
 * Sets up a bus on a wide floor and steps it through frames. The constructor loads the scene and
 * then tilts the bus to match the floor; Drive sets the inputs and RunWhile advances time.
 */
#include "kb_testing/BusScene.h"

#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Colliders.h"
#include "vehicle/SurfaceMaterials.h"

namespace kb::testing {

BusScene::BusScene(float slopeDegrees, bool driver, const char* floorMaterial) {
  fx.engine.AddSystem<InputSystem>();
  Input::Reset();
  fx.Load([&](Scene& scene) {
    GameObject& floor = scene.CreateGameObject("Asphalt");
    floor.transform().SetRotation(Euler(-slopeDegrees, 0.f, 0.f));
    // The floor is 1 thick, so shifting its centre half of that along its own down axis keeps its
    // top surface through the origin at any slope.
    floor.transform().SetPosition(floor.transform().rotation() * Vec3(0.f, -0.5f, 0.f));
    auto& box = floor.AddComponent<BoxCollider>();
    box.SetSize({4000.f, 1.f, 4000.f});
    box.SetSharedMaterial(SurfaceMaterials::Get(floorMaterial));
    bus = content::BuildCityBus(scene, Vec3(0.f), 0.f);
    bus.controller->AIController = driver;
  });
  bus.root->transform().SetRotation(Euler(-slopeDegrees, 0.f, 0.f));
}

// The condition is tested before each frame, so the result is 0 if it fails at once.
double BusScene::RunWhile(const std::function<bool()>& keepGoing, double limit) {
  double t = 0.0;
  while (keepGoing() && t < limit) {
    fx.Frames(1);
    t += fx.frameSeconds();
  }
  return t;
}

void BusScene::Drive(float gas, float brake, float steer) {
  car().inputs.gasInput = gas;
  car().inputs.brakeInput = brake;
  car().inputs.steerInput = steer;
}

}  // namespace kb::testing
