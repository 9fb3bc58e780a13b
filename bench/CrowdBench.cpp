// A bus stop's crowd: the seventeen people walking in front of the camera and the seventeen
// seated figures, each a skinned model posed by its own Animator, drawn with a sun's shadows
// at 1280 × 720 in a hidden window. The frame's update holds the clip sampling, the submit
// the skinning and drawing.
#include <benchmark/benchmark.h>

#include "BenchDisplay.h"
#include "content/passengers/People.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace kb {
namespace {

void BuildCrowd(Scene& scene) {
  GameObject& ground = scene.CreateGameObject("Ground");
  ground.transform().SetPosition({0.f, -0.5f, 0.f});
  ground.transform().SetLocalScale({60.f, 1.f, 60.f});
  ground.AddComponent<MeshFilter>().sharedMesh = Meshes::Cube();
  ground.AddComponent<MeshRenderer>().SetMaterial(std::make_shared<Material>("Ground"));
  for (int c = 0; c < content::kCharacterCount; ++c) {
    const float x = -8.f + static_cast<float>(c);
    GameObject& walker = content::BuildPerson(scene, c, nullptr, {x, 0.f, 2.f}, 0.f, content::PersonPose::Walker);
    walker.GetComponent<Animator>()->SetBool("Walk", true);
    content::BuildPerson(scene, c, nullptr, {x, 0.f, -1.f}, 180.f, content::PersonPose::Seated);
  }
  GameObject& sun = scene.CreateGameObject("Sun");
  Light& light = sun.AddComponent<Light>();
  light.type = LightType::Directional;
  light.shadows = LightShadows::Soft;
  sun.transform().SetRotation(LookRotation(glm::normalize(Vec3(-0.4f, -0.8f, 0.45f))));
  GameObject& cameraObject = scene.CreateGameObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.AddComponent<Camera>();
  cameraObject.transform().SetPosition({0.f, 3.f, 12.f});
  cameraObject.transform().LookAt({0.f, 0.9f, 0.f});
}

void BM_SkinnedCrowd(benchmark::State& state) {
  Log::SetConsole(false);
  testing::EngineFixture f;
  DisplaySystem* display = bench::OpenBenchDisplay(f);
  if (!display) {
    state.SkipWithError("no GL context");
    return;
  }
  f.Load(BuildCrowd, "Crowd");
  f.Frames(3);  // uploads out of the way
  double update = 0.0, submit = 0.0;
  for (auto _ : state) {
    f.Frames(1);
    update += display->timings().update;
    submit += display->timings().submit;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
  state.counters["update_ms"] = update / n;
  state.counters["submit_ms"] = submit / n;
  state.counters["draw_calls"] = display->stats().drawCalls;
}
BENCHMARK(BM_SkinnedCrowd)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
}  // namespace kb
