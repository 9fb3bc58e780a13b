/*
 * Keeps a tree of local poses and derives world values from it when they are read. Setters change
 * the local values, then MarkDirty stamps the transform, marks its subtree stale and tells the
 * listeners. World readers go through Refresh, which brings the ancestors up to date first. World
 * setters convert into the parent's space and store a local value, so the local pose is the only
 * real state. Parent and child links are plain pointers, cleared from both ends when a transform
 * is destroyed.
 */
#include "platform/core/Transform.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "platform/core/ContentFault.h"
#include "platform/core/GameObject.h"

namespace kb {

Transform::~Transform() {
  if (parent_) LeaveParent();
  for (Transform* child : children_) child->parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Setting the present parent again, or the transform itself, does nothing and tells nobody.
  if (parent == parent_ || parent == this) return;
  // A cycle would make the walks up the parents in version(), root() and IsChildOf endless.
  if (parent && parent->IsChildOf(*this)) throw ContentFault("a transform cannot become a child of its own child");
  // Read before the links change, since these values come from the old parent.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  if (parent_) LeaveParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    if (parent_) {
      // With an unrotated parent at x 10 and scale 2, a child at world x 14 gets local x 2, and a
      // world scale of 1 becomes 0.5.
      localPosition_ = parent_->InverseTransformPoint(worldPos);
      localRotation_ = glm::inverse(parent_->rotation()) * worldRot;
      localScale_ = worldScale / parent_->lossyScale();
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  MarkDirty();
  // Told last, so the watcher sees the new parent and the final local values.
  if (watcher_) watcher_->OnParentSet();
}

// A child is listed once. It is looked for from the end: a scene is taken down newest first,
// so a map's root with thousands of children loses its last one each time.
void Transform::LeaveParent() {
  std::vector<Transform*>& siblings = parent_->children_;
  const auto it = std::find(siblings.rbegin(), siblings.rend(), this);
  // A reverse iterator's base() lies one past its element, so it is advanced first: for C in {A,
  // B, C}, base() is the end and next(it).base() is C.
  if (it != siblings.rend()) siblings.erase(std::next(it).base());
}

Transform& Transform::GetChild(std::size_t index) const {
  if (index >= children_.size())
    throw ContentFault(fmt::format("'{}' has {} children; child {} is missing", owner_.name(), children_.size(), index));
  return *children_[index];
}

Transform* Transform::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->owner_.name() != head) continue;
    if (slash == std::string_view::npos) return child;
    // Children may share a name: for "a/b", an "a" without a "b" is passed over and the next "a"
    // is tried.
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  MarkDirty();
  if (watcher_) watcher_->OnLocalPositionSet();
}
void Transform::SetLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  MarkDirty();
}

void Transform::SetLocalPose(const Vec3& position, const Quat& rotation, const Vec3& scale) {
  // Normalised before comparing, as SetLocalRotation stores it: (2, 0, 0, 0) equals a stored (1,
  // 0, 0, 0) and marks nothing.
  const Quat q = glm::normalize(rotation);
  const bool moved = position != localPosition_;
  if (!moved && q == localRotation_ && scale == localScale_) return;
  localPosition_ = position;
  localRotation_ = q;
  localScale_ = scale;
  MarkDirty();
  if (moved && watcher_) watcher_->OnLocalPositionSet();
}

void Transform::RemoveListener(TransformListener& listener) { std::erase(listeners_, &listener); }

namespace {
// The game's transforms live on the main thread only.
std::uint64_t lastMoveStamp = 0;
}  // namespace

std::uint64_t Transform::version() const {
  std::uint64_t newest = moveStamp_;
  // With an own stamp of 5 and a parent's of 9 the version is 9. Stamps come from one rising
  // counter, so a later set anywhere on the way up gives a larger number.
  for (const Transform* t = parent_; t; t = t->parent_) newest = std::max(newest, t->moveStamp_);
  return newest;
}

void Transform::MarkDirty() {
  moveStamp_ = ++lastMoveStamp;
  MarkSubtreeDirty();
}

void Transform::MarkSubtreeDirty() {
  dirty_ = true;
  inverseDirty_ = true;
  // The flags are set before the calls, so a listener that reads the pose gets the new one. It
  // must not add or remove listeners of this transform here, as the loop walks the list in place.
  for (TransformListener* listener : listeners_) listener->OnTransformMoved();
  for (Transform* child : children_)
    if (!child->dirty_) child->MarkSubtreeDirty();
}

void Transform::Refresh() const {
  if (!dirty_) return;
  // Applied right to left: a point is scaled, then rotated, then moved.
  const Mat4 local = glm::translate(Mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1.f), localScale_);
  if (parent_) {
    // Asking the parent for its matrix refreshes it first, up to the root, which keeps the rule
    // that a clean transform has no dirty ancestor.
    world_ = parent_->localToWorldMatrix() * local;
    // Kept apart from the matrix, where scale is mixed in. Normalising stops rounding errors from
    // building up along the chain.
    worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

const Mat4& Transform::localToWorldMatrix() const {
  Refresh();
  return world_;
}
const Mat4& Transform::worldToLocalMatrix() const {
  // Refresh clears only dirty_, so the inverse is still rebuilt here when the pose was read
  // earlier.
  if (inverseDirty_ || dirty_) {
    worldInverse_ = glm::inverse(localToWorldMatrix());
    inverseDirty_ = false;
  }
  return worldInverse_;
}

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }
Quat Transform::rotation() const {
  Refresh();
  return worldRotation_;
}

void Transform::SetPosition(const Vec3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }
void Transform::SetRotation(const Quat& q) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
// Both at once with one pass over the subtree: every body writes its pose so each step.
void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  MarkDirty();
  if (watcher_) watcher_->OnLocalPositionSet();
}

// Multiplied axis by axis, leaving rotation out: a rotated child of an unevenly scaled parent gets
// an approximation.
Vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(localToWorldMatrix() * Vec4(local, 1.f)); }
Vec3 Transform::InverseTransformPoint(const Vec3& world) const { return Vec3(worldToLocalMatrix() * Vec4(world, 1.f)); }
// The w of 0 leaves the translation out, where the 1 used for points brings it in.
Vec3 Transform::TransformVector(const Vec3& local) const { return Vec3(localToWorldMatrix() * Vec4(local, 0.f)); }

void Transform::Translate(const Vec3& delta, Space space) {
  // A Self delta follows this transform's axes but keeps its length in world units, since
  // directions ignore scale.
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
  const Quat r = Euler(eulerDegrees);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * r);
  else
    SetRotation(r * rotation());
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  const Quat r = AngleAxis(degrees, axis);
  // Turns the offset from the point: position (3, 0, 0) around (1, 0, 0) by 180 degrees about y
  // has offset 2 and lands at x -1.
  SetPosition(point + r * (position() - point));
  SetRotation(r * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) { SetRotation(LookRotation(target - position(), worldUp)); }

}  // namespace kb
