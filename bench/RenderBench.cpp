// A city-like frame through the whole presentation path: 2,000 buildings and kerbs on a
// street grid (six shared materials), a sun with shadows and seven street lamps, twenty
// moving cars, a HUD canvas, at 1280 × 720 in a hidden window.
#include <benchmark/benchmark.h>

#include <random>

#include "kb_testing/EngineFixture.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/presentation/DisplaySystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Sky.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"

namespace kb {
namespace {

// Drives along the street at a steady speed, wrapping at the end of the block.
class Car final : public Component {
 public:
  // BuildCity overwrites this with 6 to 10 depending on the car's index, so the cars drift apart
  // during a run.
  float speed = 8.0f;
  void Update() override {
    Vec3 p = transform().position();
    p.z += speed * Time::deltaTime();
    // The overshoot is dropped: a car reaching 250.1 restarts at exactly -250.
    if (p.z > 250.0f) p.z = -250.0f;
    transform().SetPosition(p);
  }
};

// The countdown label rewritten every frame, as the game's HUD does.
class Clock final : public Component {
 public:
  Text* label = nullptr;
  // The first field counts down from 90 to 1 by one every 60 frames, and the second counts frames
  // up from 0 to 59, so frame 125 gives "88:05". The text follows the frame count, not the clock,
  // and label must be set before the first Update.
  void Update() override { label->text = fmt::format("{:02}:{:02}", 90 - Time::frameCount() / 60 % 90, Time::frameCount() % 60); }
};

void BuildCity(Scene& scene) {
  RenderSettings::SetSkybox(Skies::City());
  RenderSettings::environment().fog = true;
  auto cube = Meshes::Cube();
  std::vector<std::shared_ptr<Material>> materials;
  const Color palette[] = {{0.75f, 0.72f, 0.68f, 1}, {0.55f, 0.35f, 0.30f, 1}, {0.40f, 0.45f, 0.52f, 1},
                           {0.85f, 0.80f, 0.60f, 1}, {0.30f, 0.30f, 0.32f, 1}, {0.60f, 0.62f, 0.58f, 1}};
  for (const Color& c : palette) {
    materials.push_back(std::make_shared<Material>("Facade"));
    materials.back()->color = c;
  }
  // The material index wraps round the palette, so callers can pass a running count: building 7
  // gets material 1. Every box shares the one cube mesh and differs only in scale and material.
  const auto box = [&](const char* name, Vec3 position, Vec3 size, std::size_t material) -> GameObject& {
    GameObject& o = scene.CreateGameObject(name);
    o.transform().SetPosition(position);
    o.transform().SetLocalScale(size);
    o.AddComponent<MeshFilter>().sharedMesh = cube;
    o.AddComponent<MeshRenderer>().SetMaterial(materials[material % materials.size()]);
    return o;
  };
  box("Ground", {0, -0.5f, 0}, {600, 1, 600}, 4);
  // The fixed seed repeats the same building sizes on every run, which keeps results comparable.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // The ground counts as the first object. Each grid cell adds a building and a kerb, and the grid
  // could hold 1,025 cells, so the cap of 2,000 ends the loops: 1,000 buildings and 999 kerbs, the
  // last building without one.
  int made = 1;
  for (int gx = -12; gx <= 12 && made < 2000; ++gx) {
    for (int gz = -20; gz <= 20 && made < 2000; ++gz) {
      // The offset of 10 leaves a street along x = 0: the nearest buildings are centred at -10 and
      // 10 and are 12 wide, so x from -4 to 4 stays open for the cars.
      const float x = static_cast<float>(gx) * 20.0f + 10.0f, z = static_cast<float>(gz) * 12.0f;
      const float h = 6.0f + unit(random) * 30.0f;
      box("Building", {x, h * 0.5f, z}, {12.0f, h, 9.0f + unit(random) * 2.0f}, static_cast<std::size_t>(made));
      ++made;
      // The cap is tested again because the building just made may have been number 2,000.
      if (made < 2000) {
        box("Kerb", {x - 7.0f, 0.08f, z}, {0.3f, 0.16f, 12.0f}, 5);
        ++made;
      }
    }
  }
  for (int i = 0; i < 20; ++i) {
    // Cars alternate between two lanes and start 25 apart, from z = -250 to 225, filling the 500
    // units that Car wraps over.
    GameObject& car = box("Car", {(i % 2 == 0 ? -1.5f : 1.5f) + 0.0f, 0.8f, -250.0f + 25.0f * static_cast<float>(i)},
                          {1.8f, 1.4f, 4.2f}, static_cast<std::size_t>(i));
    car.AddComponent<Car>().speed = 6.0f + static_cast<float>(i % 5);
  }

  GameObject& sun = scene.CreateGameObject("Sun");
  Light& s = sun.AddComponent<Light>();
  s.type = LightType::Directional;
  s.shadows = LightShadows::Soft;
  sun.transform().SetRotation(LookRotation(glm::normalize(Vec3(-0.4f, -0.8f, 0.45f))));
  for (int i = 0; i < 7; ++i) {
    GameObject& lamp = scene.CreateGameObject("Street Lamp");
    lamp.transform().SetPosition({i % 2 == 0 ? -4.0f : 4.0f, 5.0f, -10.0f + 14.0f * static_cast<float>(i)});
    lamp.transform().SetRotation(LookRotation({0, -1, 0.01f}));
    Light& l = lamp.AddComponent<Light>();
    // Lamps 0, 3 and 6 are spots and the other four are points.
    l.type = i % 3 == 0 ? LightType::Spot : LightType::Point;
    l.color = {1.0f, 0.85f, 0.6f, 1.0f};
    l.intensity = 2.0f;
    l.range = 14.0f;
    l.spotAngle = 70.0f;
  }

  GameObject& cameraObject = scene.CreateGameObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  // From z = -40 the ground ahead ends 340 away, so the far plane cuts off none of the city.
  camera.farClipPlane = 600.0f;
  cameraObject.transform().SetPosition({0.0f, 4.0f, -40.0f});
  cameraObject.transform().LookAt({0.0f, 2.0f, 20.0f});

  GameObject& canvas = ui::CreateCanvas(scene, "HUD");
  const char* buttons[] = {"Gas", "Brake", "Left", "Right", "Pause", "Music"};
  for (int i = 0; i < 6; ++i) {
    // The first four buttons run rightwards from the left edge at 120, 320, 520 and 720; the last
    // two run leftwards from the right edge at -120 and -320.
    ui::CreateButton(canvas, buttons[i], buttons[i],
                     {.anchor = {i < 4 ? 0.0f : 1.0f, 0.0f}, .position = {i < 4 ? 120.0f + 200.0f * static_cast<float>(i) : -120.0f - 200.0f * static_cast<float>(i - 4), 100.0f}, .size = {180, 120}},
                     {1, 1, 1, 0.6f});
  }
  Text& time = ui::CreateText(canvas, "Timetxt", "01:30", {.anchor = {0.5f, 1.0f}, .position = {0, -60}, .size = {300, 90}}, 72.0f);
  scene.CreateGameObject("Timer").AddComponent<Clock>().label = &time;
}

void BM_RenderCityLike(benchmark::State& state) {
  testing::EngineFixture f;
  WindowOptions options;
  options.size = {1280, 720};
  options.hidden = true;
  // Waiting for the display's refresh would hide the real frame time.
  options.vsync = false;
  options.frameCap = 0;
  options.waitForGpu = true;  // count the drawing, not just the queueing of it
  auto window = Window::Open(options);
  // The renderer is created only once a window is open, so the single null check below covers both
  // failures.
  auto renderer = window ? Renderer::Create() : nullptr;
  if (!renderer) {
    state.SkipWithError("no GL context");
    return;
  }
  DisplaySystem& display = f.engine.AddSystem<DisplaySystem>(std::move(window), std::move(renderer));
  f.engine.AddSystem<InputSystem>();
  f.engine.AddSystem<UiSystem>();
  f.Load(BuildCity, "City");
  f.Frames(3);  // uploads and first layout out of the way

  FrameTimings sum;
  for (auto _ : state) {
    f.Frames(1);
    const FrameTimings& t = display.timings();
    sum.update += t.update;
    sum.submit += t.submit;
    sum.ui += t.ui;
    sum.present += t.present;
  }
  // The sums are divided by the iteration count, giving a mean per frame. The fps counter is
  // divided by elapsed time instead: 300 frames in 3 s reports 100.
  const double n = static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
  state.counters["update_ms"] = sum.update / n;
  state.counters["submit_ms"] = sum.submit / n;
  state.counters["ui_ms"] = sum.ui / n;
  state.counters["present_ms"] = sum.present / n;
  // These counts describe the last frame drawn, not an average, and shift a little as the cars
  // move.
  const RenderStats& stats = display.stats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["visible"] = stats.visibleItems;
  state.counters["culled"] = stats.culledItems;
}
// Real time is used because waiting for the GPU need not show up as CPU time.
BENCHMARK(BM_RenderCityLike)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
}  // namespace kb
