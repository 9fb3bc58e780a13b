// The bus as the game runs it: one physics step of the whole vehicle (controller, wheels,
// driver aids and the physics world under them) and the same bus's whole frame. Compare
// BM_BusVehicleStep with BM_WheelBus/6, the bare wheels of a six-wheel bus in the same run.
#include <benchmark/benchmark.h>

#include "content/vehicles/CityBus.h"
#include "kb_testing/HeadlessGame.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/SurfaceMaterials.h"
#include "vehicle/Tolv_CarControllerV3.h"

namespace {

constexpr float kStep = 0.02f;

// A bus alone on an endless asphalt floor.
void BuildBusOnAsphalt(kb::Scene& scene) {
  auto& floor = scene.CreateGameObject("Asphalt").AddComponent<kb::BoxCollider>();
  floor.transform().SetPosition({0.f, -0.5f, 0.f});
  floor.SetSize({4000.f, 1.f, 4000.f});
  floor.SetSharedMaterial(kb::SurfaceMaterials::Get("Asphalt"));
  kb::content::BuildCityBus(scene, kb::Vec3(0.f)).controller->AIController = true;
}

// Runs `each` once per iteration on the bus alone on asphalt, its engine started and the bus
// settled on its springs first.
template <class Each>
void DriveBusOnAsphalt(benchmark::State& state, Each each) {
  kb::Log::SetConsole(false);
  kb::Engine engine;
  engine.SetBuildList({{"Bus", BuildBusOnAsphalt}});
  engine.LoadSceneNow(0);
  kb::testing::BusDriver driver(engine);
  if (!driver.car) return state.SkipWithError("the bus was not built (are the game's assets in place?)");
  for (int i = 0; i < 150; ++i) engine.Frame(kStep);
  for (auto _ : state) {
    driver.Tick();
    each(engine);
  }
}

void BM_BusVehicleStep(benchmark::State& state) {
  // Exactly the fixed step: every FixedUpdate (controller, wheels, aids), then the physics
  // world with the wheel solve. The bus's per-frame work (sound, lamps, wheel models) is in
  // BM_BusVehicleFrame.
  DriveBusOnAsphalt(state, [](kb::Engine& engine) {
    kb::TimeDriver::BeginFixedStep();
    engine.activeScene().RunFixedStep(kStep);
    kb::TimeDriver::EndFixedStep();
  });
}
BENCHMARK(BM_BusVehicleStep);

// The same bus, a whole frame holding one physics step: the step plus the vehicle's frame work.
void BM_BusVehicleFrame(benchmark::State& state) {
  DriveBusOnAsphalt(state, [](kb::Engine& engine) { engine.Frame(kStep); });
}
BENCHMARK(BM_BusVehicleFrame);

}  // namespace
