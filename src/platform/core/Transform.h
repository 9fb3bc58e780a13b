#pragma once
// Position, rotation and scale of a game object, relative to its parent. World values
// are derived on demand and cached until this transform or an ancestor changes.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace kb {

class GameObject;

enum class Space { Self, World };

// Told when a transform's own local position or parent is set (not when an ancestor moves):
// the one thing a UI rectangle must re-derive its place from.
class TransformWatcher {
 public:
  virtual void OnLocalPositionSet() = 0;
  virtual void OnParentSet() = 0;

 protected:
  ~TransformWatcher() = default;
};

// Told when a transform's world pose may have changed (its own pose or an ancestor's was
// set, or its parent changed) after the pose was last read: a transform not read since it
// last moved tells nobody again, so a listener reads the pose when it acts on the news.
// It lets a system keep many still objects in step without looking at every one of them
// each frame.
class TransformListener {
 public:
  virtual void OnTransformMoved() = 0;

 protected:
  ~TransformListener() = default;
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  ~Transform();

  GameObject& gameObject() const { return owner_; }

  Transform* parent() const { return parent_; }
  // Keeps the world pose by default, like moving an object in the editor's hierarchy.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t childCount() const { return children_.size(); }
  Transform& GetChild(std::size_t index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A direct child by name, or a path of names separated by '/'. nullptr when absent.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  Transform& root();

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  // All three at once, marking the subtree moved once, and not at all when nothing differs
  // (an animation writes every bone every frame, most of them unchanged).
  void SetLocalPose(const Vec3& position, const Quat& rotation, const Vec3& scale);
  Vec3 localEulerAngles() const { return EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Euler(degrees)); }

  Vec3 position() const;
  Quat rotation() const;
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  void SetPositionAndRotation(const Vec3& p, const Quat& q);
  Vec3 eulerAngles() const { return EulerAngles(rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(Euler(degrees)); }
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * Axis::forward; }
  Vec3 right() const { return rotation() * Axis::right; }
  Vec3 up() const { return rotation() * Axis::up; }

  const Mat4& localToWorldMatrix() const;
  const Mat4& worldToLocalMatrix() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  // Directions ignore scale; vectors include it.
  Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }
  Vec3 TransformVector(const Vec3& local) const;

  void Translate(const Vec3& delta, Space space = Space::Self);
  void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
  void LookAt(const Vec3& target, const Vec3& worldUp = Axis::up);

  // Changes whenever the world pose of this transform may have changed.
  std::uint64_t version() const;
  // One watcher a transform; null for none.
  void SetWatcher(TransformWatcher* watcher) { watcher_ = watcher; }
  // Any number a transform; each must be removed before it or the transform goes.
  void AddListener(TransformListener& listener) { listeners_.push_back(&listener); }
  void RemoveListener(TransformListener& listener);

 private:
  void MarkDirty();
  // Off its parent's list of children, the others keeping their order.
  void LeaveParent();
  void MarkSubtreeDirty();
  void Refresh() const;

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0.f};
  Quat localRotation_{1.f, 0.f, 0.f, 0.f};
  Vec3 localScale_{1.f};

  mutable Mat4 world_{1.f};
  mutable Mat4 worldInverse_{1.f};  // made on first use after a change: most poses are never inverted
  mutable Quat worldRotation_{1.f, 0.f, 0.f, 0.f};
  // Dirty means the cached world values are stale. A dirty transform's descendants are all
  // dirty too (a refresh refreshes the ancestors first), so marking stops at a dirty child:
  // a subtree nobody reads between moves (a bus's interior when headless) is walked once.
  mutable bool dirty_ = true;
  mutable bool inverseDirty_ = true;
  // When this transform's own pose or parent was last set, from one counter for all
  // transforms; the version is the newest stamp on the way to the root.
  std::uint64_t moveStamp_ = 0;
  TransformWatcher* watcher_ = nullptr;
  std::vector<TransformListener*> listeners_;
};

}  // namespace kb
