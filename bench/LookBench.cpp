// What a frame of the game costs to draw, 1280 × 720 in a hidden window: the main menu, the
// real gameplay scene (the city by day and at dusk with its street lights lit, and an off-road
// level, at the low, medium and high quality levels), a crowd of skinned walkers, and a
// trivial scene whose frame rate is the rasteriser's ceiling on this machine. Run it on two
// cores (taskset -c 0,1).
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <string>

#include <glm/gtc/constants.hpp>

#include "content/BuildList.h"
#include "game_flow/MenuManager.h"
#include "game_flow/SceneIndex.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/presentation/DisplaySystem.h"
#include "platform/presentation/Presentation.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Sky.h"

namespace kb {
namespace {

// The game's three quality buttons pick these levels.
constexpr int kLow = 1, kMedium = 3, kHigh = 5;

// Scenes that move as they are drawn (traffic, walkers, the turntable) are timed over a fixed
// number of frames, not a fixed time: every run then draws the same frames, so two builds
// compare like with like instead of catching the traffic in different places.
constexpr int kTimedFrames = 150;

DisplaySystem* OpenDisplay(Engine& engine) {
  PresentationOptions options;
  options.window.size = {1280, 720};
  options.window.hidden = true;
  options.window.vsync = false;
  options.window.frameCap = 0;
  options.window.resizable = false;
  options.window.waitForGpu = true;  // count the drawing, not just the queueing of it
  return InstallPresentation(engine, options);
}

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Times frames, then counts one more frame's fragments per pixel by pass. Beside the frame
// rate, the CPU time of all the process's threads a frame (the game's and the software
// rasteriser's): what a two-core machine pays for a frame, and far steadier than the frame
// rate when the machine is loaded by other work.
void TimeFrames(benchmark::State& state, Engine& engine, DisplaySystem& display) {
  const double cpuBefore = ProcessCpuSeconds();
  for (auto _ : state) engine.Frame(1.f / 60.f);
  state.counters["cpu_all_ms"] = (ProcessCpuSeconds() - cpuBefore) * 1e3 / static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = display.stats().drawCalls;
  state.counters["triangles"] = static_cast<double>(display.stats().triangles);
  state.counters["lights"] = display.stats().lights;
  if (!display.renderer().CountFragments(true)) return;
  engine.Frame(1.f / 60.f);
  display.renderer().CountFragments(false);
  const RenderStats& stats = display.stats();
  const double pixels = 1280.0 * 720.0;
  const char* names[] = {"fpp_shadow", "fpp_depth", "fpp_opaque", "fpp_sky", "fpp_blend", "fpp_edge", "fpp_overlay"};
  double total = 0.0;
  for (int pass = 0; pass < RenderStats::kPassCount; ++pass) {
    state.counters[names[pass]] = static_cast<double>(stats.fragments[pass]) / pixels;
    state.counters[std::string(names[pass]) + "_ms"] = stats.passMilliseconds[pass];
    total += static_cast<double>(stats.fragments[pass]) / pixels;
  }
  state.counters["fpp"] = total;
}

// Args: level, quality level.
void BM_RenderGameplay(benchmark::State& state) {
  Engine engine;
  DisplaySystem* display = OpenDisplay(engine);
  if (display == nullptr) return state.SkipWithError("no GL context");
  QualitySettings::SetQualityLevel(static_cast<int>(state.range(1)));
  MenuManager::levelNumber = static_cast<int>(state.range(0));
  engine.SetBuildList(content::GameScenes());
  engine.LoadSceneNow(kGameplayScene);
  for (int i = 0; i < 30; ++i) engine.Frame(1.f / 60.f);  // uploads and the level's opening out of the way
  TimeFrames(state, engine, *display);
}
BENCHMARK(BM_RenderGameplay)
    ->ArgNames({"level", "quality"})
    ->ArgsProduct({{1, 10, 11}, {kLow, kMedium, kHigh}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kTimedFrames);

// The main menu: the bus on its turntable before the depot's street. Arg: quality level.
void BM_RenderMenu(benchmark::State& state) {
  Engine engine;
  DisplaySystem* display = OpenDisplay(engine);
  if (display == nullptr) return state.SkipWithError("no GL context");
  QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
  engine.SetBuildList(content::GameScenes());
  engine.LoadSceneNow(kMenuScene);
  for (int i = 0; i < 30; ++i) engine.Frame(1.f / 60.f);
  TimeFrames(state, engine, *display);
}
BENCHMARK(BM_RenderMenu)
    ->ArgName("quality")
    ->Arg(kLow)
    ->Arg(kMedium)
    ->Arg(kHigh)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kTimedFrames);

// What the bus's two rear-view mirrors add to level 1 at the Low level: Arg 0 with their
// cameras switched off, 1 as the game runs them (each a small picture every third frame).
void BM_RenderMirrors(benchmark::State& state) {
  Engine engine;
  DisplaySystem* display = OpenDisplay(engine);
  if (display == nullptr) return state.SkipWithError("no GL context");
  QualitySettings::SetQualityLevel(kLow);
  MenuManager::levelNumber = 1;
  engine.SetBuildList(content::GameScenes());
  engine.LoadSceneNow(kGameplayScene);
  if (state.range(0) == 0)
    for (const auto& object : engine.activeScene().objects())
      if (object->name().starts_with("Mirror Camera")) object->SetActive(false);
  for (int i = 0; i < 30; ++i) engine.Frame(1.f / 60.f);
  TimeFrames(state, engine, *display);
}
BENCHMARK(BM_RenderMirrors)
    ->ArgName("mirrors")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kTimedFrames);

// One lit box in front of a solid background: what the rasteriser does with nearly no work.
void BM_RenderCeiling(benchmark::State& state) {
  Engine engine;
  DisplaySystem* display = OpenDisplay(engine);
  if (display == nullptr) return state.SkipWithError("no GL context");
  QualitySettings::SetQualityLevel(kLow);
  engine.SetBuildList({{"Ceiling", [](Scene& scene) {
                          GameObject& box = scene.CreateGameObject("Box");
                          box.transform().SetPosition({0, 0, 4});
                          box.AddComponent<MeshFilter>().sharedMesh = Meshes::Cube();
                          box.AddComponent<MeshRenderer>().SetMaterial(std::make_shared<Material>("Box"));
                          scene.CreateGameObject("Sun").AddComponent<Light>().type = LightType::Directional;
                          Camera& camera = scene.CreateGameObject("Main Camera").AddComponent<Camera>();
                          camera.clearFlags = ClearFlags::SolidColor;
                        }}});
  engine.LoadSceneNow(0);
  for (int i = 0; i < 10; ++i) engine.Frame(1.f / 60.f);
  TimeFrames(state, engine, *display);
}
BENCHMARK(BM_RenderCeiling)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Swings a walker's legs as a walk cycle would.
class Stride final : public Component {
 public:
  Transform* left = nullptr;
  Transform* right = nullptr;
  float phase = 0.0f;
  void Update() override {
    const float swing = 30.0f * std::sin(Time::time() * 6.0f + phase);
    left->SetLocalRotation(Euler(swing, 0.0f, 0.0f));
    right->SetLocalRotation(Euler(-swing, 0.0f, 0.0f));
    transform().SetPosition(transform().position() + transform().forward() * (1.4f * Time::deltaTime()));
  }
};

// A figure of three tubes (a body on two legs) skinned to a root and two hip joints.
std::shared_ptr<Mesh> FigureMesh() {
  constexpr int kSegments = 12, kRings = 6;
  std::vector<glm::vec3> vertices;
  std::vector<glm::u16vec4> joints;
  std::vector<glm::vec4> weights;
  std::vector<std::uint32_t> triangles;
  const auto tube = [&](glm::vec3 base, float radius, float height, int joint) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (int r = 0; r < kRings; ++r) {
      for (int s = 0; s < kSegments; ++s) {
        const float a = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
        vertices.push_back(base + glm::vec3(radius * std::cos(a), height * static_cast<float>(r) / (kRings - 1),
                                            radius * std::sin(a)));
        joints.emplace_back(joint, 0, 0, 0);
        weights.emplace_back(1, 0, 0, 0);
      }
    }
    for (int r = 0; r + 1 < kRings; ++r) {
      for (int s = 0; s < kSegments; ++s) {
        const auto at = [&](int ring, int seg) { return first + static_cast<std::uint32_t>(ring * kSegments + seg % kSegments); };
        triangles.insert(triangles.end(), {at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s), at(r + 1, s + 1), at(r, s + 1)});
      }
    }
  };
  tube({0, 0.9f, 0}, 0.22f, 0.8f, 0);
  tube({-0.1f, 0.0f, 0}, 0.08f, 0.9f, 1);
  tube({0.1f, 0.0f, 0}, 0.08f, 0.9f, 2);
  auto mesh = std::make_shared<Mesh>("Figure");
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  mesh->RecalculateNormals();
  mesh->SetJointIndices(std::move(joints));
  mesh->SetJointWeights(std::move(weights));
  return mesh;
}

void BuildCrowd(Scene& scene) {
  RenderSettings::SetSkybox(Skies::City());
  auto ground = Meshes::Plane(80.0f, 4);
  GameObject& floor = scene.CreateGameObject("Ground");
  floor.AddComponent<MeshFilter>().sharedMesh = ground;
  floor.AddComponent<MeshRenderer>().SetMaterial(std::make_shared<Material>("Ground"));
  auto mesh = FigureMesh();
  auto cloth = std::make_shared<Material>("Cloth");
  for (int i = 0; i < 17; ++i) {
    GameObject& root = scene.CreateGameObject("Walker");
    root.transform().SetPosition({-8.0f + static_cast<float>(i % 6) * 3.0f, 0.0f, 6.0f + static_cast<float>(i / 6) * 3.0f});
    GameObject& left = scene.CreateGameObject("HipL", &root.transform());
    GameObject& right = scene.CreateGameObject("HipR", &root.transform());
    left.transform().SetLocalPosition({-0.1f, 0.9f, 0});
    right.transform().SetLocalPosition({0.1f, 0.9f, 0});
    auto& skin = root.AddComponent<SkinnedMeshRenderer>();
    skin.sharedMesh = mesh;
    skin.SetMaterial(cloth);
    for (GameObject* bone : {&root, &left, &right}) {
      skin.bones.emplace_back(bone);
      skin.bindPoses.push_back(glm::inverse(bone->transform().localToWorldMatrix()) *
                               root.transform().localToWorldMatrix());
    }
    auto& stride = root.AddComponent<Stride>();
    stride.left = &left.transform();
    stride.right = &right.transform();
    stride.phase = static_cast<float>(i);
  }
  GameObject& sun = scene.CreateGameObject("Sun");
  Light& light = sun.AddComponent<Light>();
  light.type = LightType::Directional;
  light.shadows = LightShadows::Soft;
  sun.transform().SetRotation(LookRotation(glm::normalize(Vec3(-0.4f, -0.8f, 0.45f))));
  GameObject& eye = scene.CreateGameObject("Main Camera");
  eye.SetTag("MainCamera");
  eye.AddComponent<Camera>();
  eye.transform().SetPosition({0.0f, 3.0f, -6.0f});
  eye.transform().LookAt({0.0f, 1.0f, 10.0f});
}

void BM_SkinnedCrowd(benchmark::State& state) {
  Engine engine;
  DisplaySystem* display = OpenDisplay(engine);
  if (display == nullptr) return state.SkipWithError("no GL context");
  QualitySettings::SetQualityLevel(kHigh);
  engine.SetBuildList({{"Crowd", BuildCrowd}});
  engine.LoadSceneNow(0);
  for (int i = 0; i < 10; ++i) engine.Frame(1.f / 60.f);
  TimeFrames(state, engine, *display);
}
BENCHMARK(BM_SkinnedCrowd)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
}  // namespace kb
