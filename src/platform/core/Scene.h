#pragma once
// Scene: owns the game objects of one loaded scene, its sequences, delayed calls and
// facility services, and runs their lifecycle calls in the engine's frame order.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/SceneService.h"
#include "platform/core/SequenceScheduler.h"

namespace kb {

class Scene {
 public:
  Scene(std::string name, int buildIndex);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  // The scene is being replaced: its objects are going, and no game event should start now.
  bool unloading() const { return tearingDown_; }

  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  std::vector<GameObject*> rootObjects() const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType() const;
  template <class T>
  std::vector<T*> FindObjectsOfType() const;

  // The scene's instance of a facility service, made on first use.
  template <class S>
  S& Service();
  template <class S>
  S* FindService() const;

  // While a BuildScope lives, new components wait; when the outermost scope ends they
  // get Awake and OnEnable in creation order (a scene build, a prefab instance).
  class BuildScope {
   public:
    explicit BuildScope(Scene& scene);
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
    ~BuildScope();

   private:
    Scene& scene_;
  };

  // The frame, called by the engine in this order.
  void RunStarts();
  void RunFixedStep(float seconds);
  void RunUpdate();
  void RunInvokes();
  void RunLateUpdate(float seconds);
  void RunOnGUI();
  void RunEndOfFrame();
  void FlushDestroys();

  SequenceScheduler& sequences() { return sequences_; }

 private:
  friend class GameObject;
  friend class Component;
  friend void Destroy(GameObject&);
  friend void Destroy(Component&);

  struct Lists {
    std::vector<Component*> all, update, fixedUpdate, lateUpdate, onGUI, pendingStart;
  };
  struct DelayedCall {
    Component* owner;
    std::weak_ptr<const void> ownerLife;
    std::function<void()> call;
    double due;
    float repeat;
    long sinceFrame;
  };
  struct ServiceSlot {
    TypeId type;
    std::unique_ptr<SceneService> service;
  };

  template <class Call>
  void RunList(const std::vector<Component*>& list, const char* name, Call call);
  void Register(Component& c, const FrameCalls& calls);
  void InsertInOrder(std::vector<Component*>& list, Component& c);
  void QueueStart(Component& c);
  void RestoreOrder();
  void Wake(Component& c);
  void Activate(Component& c);
  void Deactivate(Component& c);
  void PropagateActivity(GameObject& object, bool active);
  void EndBuild();
  void DestroyNow(GameObject& object);
  void DestroyNow(Component& c);
  void Bury();
  void Forget(Component& c);
  void Teardown();
  SceneService* FindServiceSlot(TypeId type) const;
  SceneService& AddService(TypeId type, std::unique_ptr<SceneService> service);

  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  Lists lists_;
  bool listsHaveGaps_ = false;
  bool startsRunning_ = false;  // RunStarts under way: the starts it has made leave gaps
  std::uint64_t nextSerial_ = 0;
  int listsRunning_ = 0;         // RunList passes under way (a call may run a nested pass)
  bool listsNeedOrder_ = false;  // a list was appended to while running
  int buildDepth_ = 0;
  std::vector<Component*> waitingForBuild_;
  std::vector<Object*> destroyQueue_;
  // Objects destroyed with their children, in the order they went, until Bury lets go of them
  // all in one pass over the scene's lists (kept between frames, so burying allocates nothing).
  std::vector<GameObject*> buried_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<DelayedCall> delayedCalls_;
  SequenceScheduler sequences_;
  std::vector<ServiceSlot> services_;
  bool tearingDown_ = false;
};

template <class T>
T* Scene::FindObjectOfType() const {
  // The type is asked first: most objects have none, and walking up for activity costs more.
  for (const auto& o : objects_)
    if (T* t = o->GetComponent<T>(); t && o->activeInHierarchy()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType() const {
  std::vector<T*> out;
  for (const auto& o : objects_)
    if (o->GetComponent<T>() && o->activeInHierarchy())
      for (T* t : o->GetComponents<T>()) out.push_back(t);
  return out;
}

template <class S>
S& Scene::Service() {
  if (SceneService* s = FindServiceSlot(TypeIdOf<S>())) return static_cast<S&>(*s);
  return static_cast<S&>(AddService(TypeIdOf<S>(), std::make_unique<S>(*this)));
}

template <class S>
S* Scene::FindService() const {
  return static_cast<S*>(FindServiceSlot(TypeIdOf<S>()));
}

}  // namespace kb
