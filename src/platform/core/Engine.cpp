/*
 * Owns one active scene and the systems around it, and drives both through each frame. The live
 * engine is kept in a file-level pointer, through which the static SceneManager calls and
 * Instantiate find it. A load asked for through SceneManager is only noted as a pending index and
 * carried out as the frame's last act, so the running scene is not torn down under its own calls.
 * A scene has to be loaded before the first Frame, which throws without one.
 */
#include "platform/core/Engine.h"

#include "platform/core/ContentFault.h"
#include "platform/core/Faults.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace kb {
namespace {
Engine* currentEngine = nullptr;
}

Engine::Engine() {
  // Throwing here leaves the first engine current: the destructor does not run for an object whose
  // constructor threw, so the pointer is not cleared.
  if (currentEngine) throw std::logic_error("only one Engine may exist at a time");
  currentEngine = this;
  TimeDriver::Reset();
}

Engine::~Engine() {
  // The scene goes first, while the systems and the current engine can still be reached from its
  // destructors.
  scene_.reset();
  systems_.clear();
  currentEngine = nullptr;
}

Engine& Engine::current() {
  if (!currentEngine) throw std::logic_error("no Engine exists: create one before using scenes");
  return *currentEngine;
}

bool Engine::exists() { return currentEngine != nullptr; }

void Engine::SetBuildList(std::vector<SceneEntry> scenes) { buildList_ = std::move(scenes); }

Scene& Engine::activeScene() const {
  if (!scene_) throw std::logic_error("no scene is loaded");
  return *scene_;
}

int Engine::buildIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Engine::RequestLoad(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    Log::Error("scene {} is not in the build list ({} scenes); the load is ignored", buildIndex, buildList_.size());
    return;
  }
  // A second request in the same frame replaces the first.
  pendingLoad_ = buildIndex;
}

void Engine::LoadSceneNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size()))
    throw std::out_of_range(fmt::format("scene {} is not in the build list", buildIndex));
  // Every object of the old scene goes before the new one is built.
  scene_.reset();
  const SceneEntry& entry = buildList_[static_cast<std::size_t>(buildIndex)];
  scene_ = std::make_unique<Scene>(entry.name, buildIndex);
  {
    Scene::BuildScope build(*scene_);
    try {
      // A builder that throws a standard exception leaves a partly filled scene active, and the
      // systems are told of it all the same.
      entry.build(*scene_);
    } catch (const std::exception& e) {
      Log::Error("scene '{}' was built only in part: {}", entry.name, e.what());
    }
  }
  for (const auto& system : systems_) system->SceneLoaded(*scene_);
}

void Engine::Frame(float realSeconds) {
  for (const auto& system : systems_) system->BeginFrame();
  const float dt = TimeDriver::BeginFrame(realSeconds);
  Scene& scene = activeScene();

  scene.RunStarts();
  double& accumulator = fixedAccumulator_;
  // With a step of 0.02 s, a frame of 0.05 s runs two steps and leaves 0.01 s; the next such frame
  // starts from 0.06 s and runs three.
  accumulator += dt;
  const double step = Time::fixedDeltaTime();
  // A small tolerance keeps steps from slipping a frame on rounding (3 steps in 0.06 s).
  while (accumulator + 1e-7 >= step) {
    accumulator -= step;
    TimeDriver::BeginFixedStep();
    scene.RunFixedStep(static_cast<float>(step));
    TimeDriver::EndFixedStep();
  }
  // The tolerance may take a step up to 1e-7 s early, which leaves a tiny negative rest.
  if (accumulator < 0.0) accumulator = 0.0;

  scene.RunUpdate();
  scene.RunInvokes();
  scene.RunLateUpdate(dt);
  for (const auto& system : systems_) system->Render(scene);
  scene.RunEndOfFrame();
  for (const auto& system : systems_) system->EndFrame();
  scene.FlushDestroys();

  if (pendingLoad_) {
    // Cleared before the load, so a request made while the new scene is built survives to the end
    // of the next frame.
    const int index = *pendingLoad_;
    pendingLoad_.reset();
    LoadSceneNow(index);
  }
}

void SceneManager::LoadScene(int buildIndex) { Engine::current().RequestLoad(buildIndex); }

void SceneManager::LoadScene(std::string_view name) {
  Engine& engine = Engine::current();
  const int index = engine.buildIndexOf(name);
  if (index < 0) {
    Log::Error("no scene named '{}' in the build list; the load is ignored", name);
    return;
  }
  engine.RequestLoad(index);
}

Scene& SceneManager::GetActiveScene() { return Engine::current().activeScene(); }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Engine::current().buildList().size()); }

namespace {
// The object gets its pose and parent before any of its components wake.
GameObject& Build(const Prefab& prefab, Transform* parent, const Vec3* position, const Quat* rotation) {
  if (!prefab) throw ContentFault("instantiating an empty template");
  Scene& scene = SceneManager::GetActiveScene();
  Scene::BuildScope build(scene);
  GameObject& object = prefab.build(scene);
  if (parent) object.transform().SetParent(parent, false);
  // Position and rotation come as a pair: both set or both null.
  if (position) object.transform().SetPositionAndRotation(*position, *rotation);
  return object;
}
}  // namespace

GameObject& Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation, Transform* parent) {
  return Build(prefab, parent, &position, &rotation);
}

GameObject& Instantiate(const Prefab& prefab, Transform* parent) { return Build(prefab, parent, nullptr, nullptr); }

}  // namespace kb
