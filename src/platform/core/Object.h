#pragma once
// Base of everything a scene owns (game objects and components): gives out a lifetime
// token so handles can tell when the object is gone.
#include <memory>

namespace kb {

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // Expires when this object is destroyed.
  std::weak_ptr<const void> lifetime() const { return life_; }
  // Destroy() was called; the object goes at the end of the frame.
  bool destroyPending() const { return destroyPending_; }

 private:
  friend class Scene;
  friend void Destroy(class GameObject&);
  friend void Destroy(class Component&);
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
  bool destroyPending_ = false;
};

}  // namespace kb
