/*
 * Keeps a Transform's x and y in step with anchors, pivot and offset, in both directions. Setters
 * first Sync, to take in a move made through the Transform, then change their field and run
 * SyncTree over the rectangles below. Moves made directly on the Transform arrive through the
 * watcher call, which queues the rectangle with the UI service until SyncQueued. Sizes are
 * computed on demand from the chain of parent rectangles and are not stored.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Scene.h"
#include "platform/ui/UiService.h"

namespace kb {

// Looks only at the direct parent. Without a rectangle there, the anchors have no effect: the
// reference is the origin and the size is sizeDelta alone.
RectTransform* RectTransform::parentRect() const {
  Transform* parent = transform().parent();
  return parent != nullptr ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::parentSize() const {
  const RectTransform* parent = parentRect();
  return parent != nullptr ? parent->rect().size : glm::vec2(0.0f);
}

glm::vec2 RectTransform::anchorReference() const {
  const RectTransform* parent = parentRect();
  if (parent == nullptr) return glm::vec2(0.0f);
  const UiRect p = parent->rect();
  // For a parent 200 wide with a centred pivot, p.min.x is -100: both anchors at 1 give 100, its
  // right edge, while anchors 0 and 1 with pivot 0.5 give 0, its centre.
  return p.min + p.size * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

UiRect RectTransform::rect() const {
  // Anchors 0 and 1 in a parent 200 wide with a sizeDelta of -20 give a width of 180; with pivot
  // 0.5 the rectangle then starts at -90.
  const glm::vec2 size = sizeDelta_ + (anchorMax_ - anchorMin_) * parentSize();
  return {-pivot_ * size, size};
}

void RectTransform::Sync() {
  Vec3 local = transform().localPosition();
  // A position differing from the last one written here was set from outside, so it becomes the
  // new offset: moved to 70 with the reference at 40, anchoredPosition becomes 30. Before the
  // first write there is nothing to compare with, and the anchors decide.
  if (hasWritten_ && (local.x != written_.x || local.y != written_.y)) {
    anchoredPosition_ = glm::vec2(local) - anchorReference();  // moved through the Transform
  }
  const glm::vec2 target = anchorReference() + anchoredPosition_;
  if (local.x != target.x || local.y != target.y) {
    local.x = target.x;
    local.y = target.y;
    writing_ = true;
    transform().SetLocalPosition(local);
    writing_ = false;
  }
  written_ = target;
  hasWritten_ = true;
  // Read after the write above, so this placement does not count as a change in SyncChangedTree.
  syncedVersion_ = transform().version();
}

void RectTransform::SyncTree() {
  Sync();
  for (Transform* child : transform().children()) {
    // The walk stops at a child without a RectTransform; anything below it finds no parent
    // rectangle and so does not depend on this one.
    if (auto* r = child->gameObject().GetComponent<RectTransform>()) r->SyncTree();
  }
}

void RectTransform::Awake() {
  transform().SetWatcher(this);
  scene().Service<UiService>().MarkStale();
}

void RectTransform::OnDestroy() {
  transform().SetWatcher(nullptr);
  // Leaves the queue before the object is gone, so the service is not left holding a destroyed
  // rectangle.
  if (queued_) scene().Service<UiService>().Dequeue(*this);
}

void RectTransform::OnLocalPositionSet() {
  // Skips Sync's own writes, and queues a rectangle once however often it moves before SyncQueued.
  if (writing_ || queued_) return;
  queued_ = true;
  scene().Service<UiService>().Queue(*this);
}

// A new parent changes where the rectangle is drawn among the others, and what covers it.
void RectTransform::OnParentSet() { scene().Service<UiService>().MarkStale(); }

void RectTransform::SyncQueued() {
  queued_ = false;
  Sync();
}

void RectTransform::SyncChangedTree() {
  if (!hasWritten_ || transform().version() != syncedVersion_) Sync();
  for (Transform* child : transform().children()) {
    if (auto* r = child->gameObject().GetComponent<RectTransform>()) r->SyncChangedTree();
  }
}

glm::vec2 RectTransform::anchoredPosition() {
  Sync();
  return anchoredPosition_;
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
  // Must come before the change: a pending move has to be turned into an offset against the old
  // anchors, not the new ones.
  Sync();
  anchorMin_ = v;
  SyncTree();
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
  Sync();
  anchorMax_ = v;
  SyncTree();
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  Sync();
  anchorMin_ = min;
  anchorMax_ = max;
  SyncTree();
}
void RectTransform::SetPivot(glm::vec2 v) {
  Sync();
  pivot_ = v;
  SyncTree();
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
  Sync();
  sizeDelta_ = v;
  SyncTree();
}
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
  // Without this, a pending Transform move would be noticed only in SyncTree and would overwrite
  // the offset just set.
  Sync();
  anchoredPosition_ = v;
  SyncTree();
}

void RectTransform::Stretch() {
  Sync();
  anchorMin_ = glm::vec2(0.0f);
  anchorMax_ = glm::vec2(1.0f);
  pivot_ = glm::vec2(0.5f);
  sizeDelta_ = glm::vec2(0.0f);
  anchoredPosition_ = glm::vec2(0.0f);
  SyncTree();
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() {
  Sync();
  const UiRect r = rect();
  const Transform& t = transform();
  return {t.TransformPoint({r.min.x, r.min.y, 0.0f}), t.TransformPoint({r.min.x, r.max().y, 0.0f}),
          t.TransformPoint({r.max().x, r.max().y, 0.0f}), t.TransformPoint({r.max().x, r.min.y, 0.0f})};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 point) {
  Sync();
  // Tested in local space, so it also holds for rotated or scaled widgets. Points on the edge
  // count as inside.
  const Vec3 local = transform().InverseTransformPoint({point.x, point.y, 0.0f});
  const UiRect r = rect();
  return local.x >= r.min.x && local.x <= r.max().x && local.y >= r.min.y && local.y <= r.max().y;
}

}  // namespace kb
