#pragma once
// Ref<T>: a non-owning handle to a scene object, a component or a shared asset, set by
// the scene builders. Using an empty or dangling one throws ContentFault naming the type,
// so a content mistake ends the current call instead of crashing the game.
#include <fmt/format.h>

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/ContentFault.h"
#include "platform/core/Object.h"

namespace kb {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // A scene object or component: watched through its lifetime token, never kept alive.
  Ref(T* object) {
    if (object) {
      life_ = static_cast<const Object&>(*object).lifetime();
      object_ = object;
    }
  }
  Ref(T& object) : Ref(&object) {}
  // A shared asset (a material, a clip): kept alive by the reference.
  Ref(std::shared_ptr<T> asset) : owned_(std::move(asset)) {}
  template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  Ref(const Ref<U>& other) : object_(other.object_), life_(other.life_), owned_(other.owned_) {}

  // The object, or nullptr when the reference was never set or the object is gone. The token
  // is checked, not locked: one load instead of two atomic updates on paths that follow refs
  // every frame, and a lock would not have kept the object alive past this call anyway.
  T* getOrNull() const {
    if (owned_) return owned_.get();
    return life_.expired() ? nullptr : object_;
  }
  T& get() const {
    if (T* p = getOrNull()) return *p;
    throw ContentFault(fmt::format("missing reference to a {}", TypeName<T>()));
  }
  T* operator->() const { return &get(); }
  T& operator*() const { return get(); }
  explicit operator bool() const { return getOrNull() != nullptr; }
  bool operator==(const Ref& other) const { return getOrNull() == other.getOrNull(); }
  bool operator==(const T* other) const { return getOrNull() == other; }
  const std::shared_ptr<T>& shared() const { return owned_; }

 private:
  template <class U>
  friend class Ref;
  T* object_ = nullptr;              // a watched object, valid while its lifetime token lives
  std::weak_ptr<const void> life_;
  std::shared_ptr<T> owned_;
};

// The object `field` refers to, or a ContentFault naming the field when it is not set.
template <class T>
T& Required(const Ref<T>& ref, const char* field) {
  if (T* p = ref.getOrNull()) return *p;
  throw ContentFault(fmt::format("{} is not set (missing reference to a {})", field, TypeName<T>()));
}

// The element at `index`, or a ContentFault naming the list when the scene has too few.
template <class T>
T& At(const std::vector<Ref<T>>& list, std::size_t index, const char* listName) {
  if (index >= list.size())
    throw ContentFault(fmt::format("{} has {} entries; entry {} is missing", listName, list.size(), index));
  return list[index].get();
}

}  // namespace kb
