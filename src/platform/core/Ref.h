#pragma once
// Ref<T>: a non-owning handle to a scene object, a component or a shared asset, set by
// the scene builders. Using an empty or dangling one throws ContentFault naming the type,
// so a content mistake ends the current call instead of crashing the game.
#include <fmt/format.h>

#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/ContentFault.h"
#include "platform/core/Object.h"

namespace kb {

template <class T>
class Ref {
  static constexpr bool kSceneObject = std::is_base_of_v<Object, T>;
  // Scene objects are watched through their lifetime token; assets are shared and kept alive.
  using Storage = std::conditional_t<kSceneObject, std::weak_ptr<T>, std::shared_ptr<T>>;

 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object)
    requires kSceneObject
  {
    if (object) storage_ = std::shared_ptr<T>(std::const_pointer_cast<void>(object->lifetime().lock()), object);
  }
  Ref(T& object)
    requires kSceneObject
      : Ref(&object) {}
  Ref(std::shared_ptr<T> asset)
    requires(!kSceneObject)
      : storage_(std::move(asset)) {}
  template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T> && std::is_base_of_v<Object, U>)
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.getOrNull())) {}

  // The object, or nullptr when the reference was never set or the object is gone.
  T* getOrNull() const {
    if constexpr (kSceneObject) {
      return storage_.lock().get();
    } else {
      return storage_.get();
    }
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

  const std::shared_ptr<T>& shared() const
    requires(!kSceneObject)
  {
    return storage_;
  }

 private:
  Storage storage_;
};

// The element at `index`, or a ContentFault naming the list when the scene has too few.
template <class T>
T& At(const std::vector<Ref<T>>& list, std::size_t index, const char* listName) {
  if (index >= list.size())
    throw ContentFault(fmt::format("{} has {} entries; entry {} is missing", listName, list.size(), index));
  return list[index].get();
}

}  // namespace kb
