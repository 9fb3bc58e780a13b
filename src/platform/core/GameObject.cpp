/*
 * Ties an object's own state to its scene: components attached here are registered with the scene,
 * activity changes are passed on to it, and the static searches go to the active scene.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace kb {

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {}

// Components go before the transform, newest first, so none outlives what it was built on.
GameObject::~GameObject() {
  while (!components_.empty()) components_.pop_back();
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Under an inactive parent, flipping the object's own flag changes nothing in the hierarchy, so
  // the scene is told only when the effective state differs.
  const bool before = activeInHierarchy();
  activeSelf_ = active;
  if (activeInHierarchy() != before) scene_.PropagateActivity(*this, !before);
}

Component& GameObject::Attach(std::unique_ptr<Component> component, TypeId type, const FrameCalls& calls) {
  // Owner and type are filled in before Register, so the scene gets a complete component.
  component->gameObject_ = this;
  component->typeId_ = type;
  components_.push_back(std::move(component));
  Component& c = *components_.back();
  scene_.Register(c, calls);
  return c;
}

GameObject* GameObject::Find(std::string_view name) { return SceneManager::GetActiveScene().Find(name); }
GameObject* GameObject::FindWithTag(std::string_view tag) { return SceneManager::GetActiveScene().FindWithTag(tag); }
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  return SceneManager::GetActiveScene().FindGameObjectsWithTag(tag);
}

}  // namespace kb
