#pragma once
// The engine: the build list of scenes, the active scene, the process-wide systems
// (window, renderer, audio device, input) and the frame loop that drives them.
//
// Frame order (docs/conventions.md):
//   systems' BeginFrame (input) -> pending Starts -> fixed steps (FixedUpdate, services'
//   FixedStep = physics and its callbacks, fixed-step sequences) -> Update -> sequences ->
//   delayed calls -> LateUpdate, services' LateFrame -> systems' Render (drawing, UI, OnGUI)
//   -> end-of-frame sequences -> systems' EndFrame -> deferred destroys -> deferred scene load.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Scene.h"

namespace kb {

class EngineSystem {
 public:
  EngineSystem() = default;
  EngineSystem(const EngineSystem&) = delete;
  EngineSystem& operator=(const EngineSystem&) = delete;
  virtual ~EngineSystem() = default;

  // True for a system that puts the scene on a screen or into a picture.
  virtual bool DrawsFrames() const { return false; }
  virtual void BeginFrame() {}
  virtual void SceneLoaded(Scene& /*scene*/) {}
  virtual void Render(Scene& /*scene*/) {}
  virtual void EndFrame() {}
};

using SceneBuilder = std::function<void(Scene&)>;

struct SceneEntry {
  std::string name;
  SceneBuilder build;
};

class Engine {
 public:
  Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  static Engine& current();
  static bool exists();

  void SetBuildList(std::vector<SceneEntry> scenes);
  const std::vector<SceneEntry>& buildList() const { return buildList_; }

  template <class S, class... Args>
  S& AddSystem(Args&&... args) {
    systems_.push_back(std::make_unique<S>(std::forward<Args>(args)...));
    foundSystems_.clear();
    drawsFrames_ = drawsFrames_ || systems_.back()->DrawsFrames();
    return static_cast<S&>(*systems_.back());
  }
  // Whether anything draws the frames: false in a headless run, where work done only for
  // the looks of a scene (a walker's limbs) can be left out.
  bool drawsFrames() const { return drawsFrames_; }
  // Asked every frame (every sound asks for the audio system): the answer is kept by type
  // until a system is added.
  template <class S>
  S* FindSystem() const {
    const TypeId type = TypeIdOf<S>();
    for (const auto& [t, system] : foundSystems_)
      if (t == type) return static_cast<S*>(system);
    S* found = nullptr;
    for (const auto& s : systems_)
      if ((found = dynamic_cast<S*>(s.get())) != nullptr) break;
    foundSystems_.emplace_back(type, found);
    return found;
  }

  // Replaces the active scene at once (start-up and tests; game code uses SceneManager).
  void LoadSceneNow(int buildIndex);
  // Runs one frame that lasted `realSeconds` of real time.
  void Frame(float realSeconds);

  Scene& activeScene() const;
  bool hasActiveScene() const { return scene_ != nullptr; }

  void RequestLoad(int buildIndex);
  int buildIndexOf(std::string_view name) const;

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  std::vector<SceneEntry> buildList_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  mutable std::vector<std::pair<TypeId, EngineSystem*>> foundSystems_;
  bool drawsFrames_ = false;
  std::unique_ptr<Scene> scene_;
  std::optional<int> pendingLoad_;
  double fixedAccumulator_ = 0.0;  // s of game time not yet taken by fixed steps
  bool quitRequested_ = false;
};

// Scene changes as game code asks for them: single mode, taking effect at the end of the frame.
class SceneManager {
 public:
  static void LoadScene(int buildIndex);
  static void LoadScene(std::string_view name);
  static Scene& GetActiveScene();
  static int sceneCountInBuildSettings();
};

// Builds a template's object into the active scene, at a pose, under a parent.
struct Prefab {
  std::string name;
  std::function<GameObject&(Scene&)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};
GameObject& Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);

}  // namespace kb
