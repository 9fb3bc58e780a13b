#pragma once
// Component: one behaviour attached to a game object. Override only the calls you need;
// the engine calls Update, FixedUpdate, LateUpdate and OnGUI only on components whose
// class overrides them.
//
// Lifecycle (docs/conventions.md has the whole frame order):
//   Awake      once, when the component exists and its object is active
//   OnEnable   each time it becomes enabled on an active object
//   Start      once, before its first FixedUpdate or Update
//   OnDisable  each time it stops being enabled or its object is deactivated
//   OnDestroy  once, when it goes (if it ever woke)
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeId.h"

namespace kb {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Scene& scene() const;
  const std::string& name() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // The class this component was made as (see TypeId.h).
  TypeId typeId() const { return typeId_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Sequences owned by this component.
  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(const SequenceHandle& handle);
  void StopAllSequences();

  // Calls `method` on this component after `seconds` of game time (a delayed call),
  // or every `repeatSeconds` after that when it is positive.
  template <class T>
  void Invoke(void (T::*method)(), float seconds, float repeatSeconds = 0.f) {
    T* self = static_cast<T*>(this);
    ScheduleInvoke([self, method] { (self->*method)(); }, seconds, repeatSeconds);
  }
  void CancelInvoke();
  bool IsInvoking() const;

  // Where this class's Update, FixedUpdate and LateUpdate run among the others': lower
  // first, equal ones in creation order. A class states its own by declaring
  // `static constexpr int kUpdateOrder = ...;` (e.g. whoever writes a vehicle's inputs runs
  // before the vehicle, so what it writes is used the same frame).
  static constexpr int kUpdateOrder = 0;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnGUI() {}

 private:
  friend class GameObject;
  friend class Scene;
  void ScheduleInvoke(std::function<void()> call, float seconds, float repeatSeconds);

  GameObject* gameObject_ = nullptr;
  TypeId typeId_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable delivered and not yet undone by OnDisable
  bool started_ = false;
  bool forgotten_ = false;  // destroyed with its object; the scene's lists drop it when the object is buried
  bool startQueued_ = false;  // on the scene's list of components to start
  int updateOrder_ = 0;
  std::uint64_t serial_ = 0;  // creation order within the scene
};

// Which per-frame calls a component class overrides (so the scene lists only those).
struct FrameCalls {
  bool update = false, fixedUpdate = false, lateUpdate = false, onGUI = false;
  int order = 0;  // kUpdateOrder
};

// The component as a T (its own class, a base or a handler interface), or null.
template <class T>
T* ComponentAs(const Component& c) {
  // A final component class has no subclasses: its own id is the whole answer.
  if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
    return c.typeId() == TypeIdOf<T>() ? static_cast<T*>(const_cast<Component*>(&c)) : nullptr;
  }
  const std::int32_t offset = detail::CastOffset(c.typeId(), TypeIdOf<T>(), c, [](const Component& sample) {
    const T* t = dynamic_cast<const T*>(&sample);
    return t != nullptr ? static_cast<std::int32_t>(reinterpret_cast<const char*>(t) -
                                                    reinterpret_cast<const char*>(&sample))
                        : detail::kNotA;
  });
  if (offset == detail::kNotA) return nullptr;
  return reinterpret_cast<T*>(const_cast<char*>(reinterpret_cast<const char*>(&c)) + offset);
}

template <class T>
constexpr FrameCalls FrameCallsOf() {
  return {!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>,
          !std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>,
          !std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>,
          !std::is_same_v<decltype(&T::OnGUI), decltype(&Component::OnGUI)>, T::kUpdateOrder};
}

}  // namespace kb

#include "platform/core/GameObject.h"

namespace kb {
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}
}  // namespace kb
