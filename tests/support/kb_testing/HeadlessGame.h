#pragma once
// The game as the program runs it, for benchmarks and frame tests: the game's scenes and the
// systems `kerbside --headless` installs (input, UI, null audio, house ads) or, drawn, the
// same with a hidden unpaced window; and a driver that keeps the bus going round a curve.
#include "content/BuildList.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/presentation/Presentation.h"
#include "platform/services/HouseAdSystem.h"
#include "vehicle/Tolv_CarControllerV3.h"

namespace kb::testing {

enum class Drawn { No, InHiddenWindow };

// The display, or null when headless or no window could be opened.
inline DisplaySystem* InstallGame(Engine& engine, Drawn drawn = Drawn::No, glm::ivec2 windowSize = {1280, 720}) {
  PresentationOptions options;
  options.headless = drawn == Drawn::No;
  options.window.size = windowSize;
  options.window.hidden = true;
  options.window.vsync = false;
  options.window.frameCap = 0;
  DisplaySystem* display = InstallPresentation(engine, options);
  engine.AddSystem<HouseAdSystem>();
  engine.SetBuildList(content::GameScenes());
  return display;
}

// Full throttle on a gentle curve, the bus put back where it stood at the start every
// `stepsPerRun` calls. `car` is null when the scene has no bus.
struct BusDriver {
  explicit BusDriver(Engine& engine, int stepsPerRun = 250)
      : car(engine.activeScene().FindObjectOfType<Tolv_CarControllerV3>()), stepsPerRun_(stepsPerRun) {
    if (car == nullptr) return;
    startPosition_ = car->transform().position();
    startRotation_ = car->transform().rotation();
  }
  void Reset() {
    car->transform().SetPositionAndRotation(startPosition_, startRotation_);
    car->rigid().SetVelocity(Vec3(0.f));
    car->rigid().SetAngularVelocity(Vec3(0.f));
  }
  void Tick() {
    if (++steps_ == stepsPerRun_) {
      steps_ = 0;
      Reset();
    }
    car->inputs.gasInput = gas;
    car->inputs.steerInput = 0.2f;
  }

  Tolv_CarControllerV3* car;
  float gas = 1.f;

 private:
  int stepsPerRun_;
  int steps_ = 0;
  Vec3 startPosition_{0.f};
  Quat startRotation_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace kb::testing
