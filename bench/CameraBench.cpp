// The camera rig's share of a frame: a box "vehicle" circling among buildings, with no rig
// (the baseline), and with the gameplay scene's rig in the chase view (the wall-clip probe
// each frame) and in the roadside view (its line-of-sight checks). The rig's cost is the
// difference from the baseline.
#include <benchmark/benchmark.h>

#include <cmath>

#include "content/gameplay/CameraRig.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle_ui/Tolv_Camera.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
enum RigView { kNoRig = -1, kChase = 0, kRoadside = 3 };

void BuildStreet(kb::Scene& scene, bool withRig) {
  auto& floor = scene.CreateGameObject("Floor").AddComponent<kb::BoxCollider>();
  floor.transform().SetPosition({0.f, -0.5f, 0.f});
  floor.SetSize({400.f, 1.f, 400.f});
  for (int i = 0; i < 16; ++i) {
    const float angle = static_cast<float>(i) * 0.3927f;
    auto& block = scene.CreateGameObject("Block").AddComponent<kb::BoxCollider>();
    block.transform().SetPosition({std::cos(angle) * 40.f, 10.f, std::sin(angle) * 40.f});
    block.SetSize({12.f, 20.f, 12.f});
  }
  kb::GameObject& car = scene.CreateGameObject("Car");
  car.SetTag("Player");
  car.AddComponent<kb::BoxCollider>().SetSize({2.5f, 3.f, 12.f});
  car.AddComponent<kb::Rigidbody>().SetKinematic(true);
  if (withRig) kb::content::BuildCameraRig(scene, car);
}

void BM_CameraRigFrame(benchmark::State& state) {
  kb::Log::SetConsole(false);
  const auto view = static_cast<RigView>(state.range(0));
  kb::Engine engine;
  engine.SetBuildList({{"Street", [view](kb::Scene& scene) { BuildStreet(scene, view != kNoRig); }}});
  engine.LoadSceneNow(0);
  kb::Scene& scene = engine.activeScene();
  kb::Transform& car = scene.FindWithTag("Player")->transform();
  if (auto* rig = scene.FindObjectOfType<kb::Tolv_Camera>()) {
    engine.Frame(kFrame);
    rig->ChangeCamera(static_cast<kb::Tolv_Camera::CameraMode>(view));
  }
  float angle = 0.f;
  for (auto _ : state) {
    // 25 m round the circle of blocks at about 40 km/h.
    angle += 0.0178f;
    car.SetPositionAndRotation({std::cos(angle) * 25.f, 0.f, std::sin(angle) * 25.f},
                               kb::Euler(0.f, -angle * 57.2958f, 0.f));
    engine.Frame(kFrame);
  }
}
BENCHMARK(BM_CameraRigFrame)->Arg(kNoRig)->Arg(kChase)->Arg(kRoadside);

}  // namespace
