#pragma once
// Per-scene state of an engine facility (the physics world, the render lists, the UI
// canvas registry). Made on first use through Scene::Service<T>() and destroyed with the
// scene, after all of its objects.
namespace kb {

class SceneService {
 public:
  SceneService() = default;
  SceneService(const SceneService&) = delete;
  SceneService& operator=(const SceneService&) = delete;
  virtual ~SceneService() = default;

  // In every fixed step, after every component's FixedUpdate (the physics step goes here).
  virtual void FixedStep(float /*seconds*/) {}
  // Each frame after LateUpdate, before drawing (particles, audio positions).
  virtual void LateFrame(float /*seconds*/) {}
};

}  // namespace kb
