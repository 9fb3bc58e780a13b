/*
 * Holds an object's name, tag, layer, active flag, transform and owned components, and answers
 * component lookups by type. AddComponent builds the component and hands it to Attach, which
 * stores it and registers it with the scene. The lookups walk the component list, and for children
 * or parents the transform tree, and they skip components already marked for destruction. Pointers
 * they return are not owned by the caller.
 */
#pragma once
// GameObject: a named, tagged node of the scene with a Transform and components.
// Created through Scene::CreateGameObject (scene builders) or Instantiate (prefabs);
// destroyed with Destroy at the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeId.h"

namespace kb {

// Declared only, because Component.h is included below the class, where the template bodies need
// the full type.
class Component;
class Scene;
struct FrameCalls;

class GameObject final : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  // True only if this object and all its ancestors have their own flag set.
  bool activeInHierarchy() const;
  void SetActive(bool active);

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Searches of the active scene.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class Scene;
  Component& Attach(std::unique_ptr<Component> component, TypeId type, const FrameCalls& calls);
  // Visits T components depth-first; stops when `visit` returns false (and then returns false).
  template <class T, class Visit>
  bool VisitChildren(bool includeInactive, Visit&& visit) const;

  // A reference, so the scene must outlive the object.
  Scene& scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool buried_ = false;  // destroyed, waiting for the scene to let go of it
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
};

// Destroys the object (with its children) or component at the end of the frame.
void Destroy(GameObject& object);
void Destroy(Component& component);

}  // namespace kb

#include "platform/core/Component.h"

namespace kb {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  // Taken before the pointer is moved away; the component stays at the same heap address, so the
  // reference remains good after Attach.
  T& ref = *component;
  Attach(std::move(component), TypeIdOf<T>(), FrameCallsOf<T>());
  return ref;
}

template <class T>
T* GameObject::GetComponent() const {
  // Attachment order decides which of several matches is returned.
  for (const auto& c : components_)
    if (T* t = ComponentAs<T>(*c); t && !c->destroyPending()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (T* t = ComponentAs<T>(*c); t && !c->destroyPending()) out.push_back(t);
  return out;
}

template <class T, class Visit>
bool GameObject::VisitChildren(bool includeInactive, Visit&& visit) const {
  // Returning true means carry on: an inactive branch is skipped whole while its siblings are
  // still visited. The check climbs to the root, so a search begun under an inactive ancestor
  // finds nothing unless includeInactive is set.
  if (!includeInactive && !activeInHierarchy()) return true;
  // The list is iterated in place, so `visit` must not add or remove components.
  for (const auto& c : components_)
    if (T* t = ComponentAs<T>(*c); t && !c->destroyPending() && !visit(t)) return false;
  for (Transform* child : transform_.children())
    if (!child->gameObject().VisitChildren<T>(includeInactive, visit)) return false;
  return true;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  // False ends the walk at the first match, and the object's own components come before its
  // children's.
  VisitChildren<T>(includeInactive, [&](T* t) {
    found = t;
    return false;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  VisitChildren<T>(includeInactive, [&](T* t) {
    out.push_back(t);
    return true;
  });
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  // Starts at the object itself and ignores whether objects are active.
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace kb
