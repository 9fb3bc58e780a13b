#pragma once
// The rectangle of a UI object inside its parent's rectangle.
//
// The anchors (fractions of the parent's rectangle) fix the reference point and how the
// size follows the parent; the pivot (a fraction of this rectangle) is the point the
// object's Transform sits on. anchoredPosition is the pivot's offset from the anchors'
// reference point; sizeDelta is the size beyond the anchors' span. On a screen-overlay
// canvas, world positions are screen pixels (origin bottom-left), so moving the
// object's Transform moves the widget, and the rectangle follows.
#include <array>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace kb {

struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};
  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
};

class RectTransform final : public Component, private TransformWatcher {
 public:
  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  glm::vec2 anchoredPosition();
  void SetAnchorMin(glm::vec2 v);
  void SetAnchorMax(glm::vec2 v);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 v);
  void SetSizeDelta(glm::vec2 v);
  void SetAnchoredPosition(glm::vec2 v);
  // Stretches over the whole parent (anchors 0..1, no size delta, centred).
  void Stretch();

  // In this object's local space: the pivot at the origin.
  UiRect rect() const;
  // Corners in world (screen) space: bottom-left, top-left, top-right, bottom-right.
  std::array<glm::vec3, 4> GetWorldCorners();
  bool ContainsScreenPoint(glm::vec2 point);

  // Re-applies the anchors to this object and everything under it, picking up the
  // parent's current size and any move made through the Transform since last time.
  void SyncTree();
  // The same for a whole layout: re-syncs only the rectangles that are new or whose Transform
  // changed since their last sync (moved, re-parented, a parent moved), looking at every one.
  // Everything else a rectangle depends on changes through the setters, which sync at once.
  void SyncChangedTree();
  // Between whole layouts the UI re-syncs just the rectangles moved through their Transform:
  // each queues itself with the UI when it is moved, and this takes it off the queue.
  void SyncQueued();

  // A new rectangle is placed by the next layout, which must then not be skipped.
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnLocalPositionSet() override;
  void OnParentSet() override;
  void Sync();
  glm::vec2 parentSize() const;
  glm::vec2 anchorReference() const;
  RectTransform* parentRect() const;

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_{100.0f};
  glm::vec2 anchoredPosition_{0.0f};
  glm::vec2 written_{0.0f};  // the local position last set here
  bool hasWritten_ = false;
  bool writing_ = false;  // Sync is placing the Transform: not a move to queue
  bool queued_ = false;   // on the UI's queue of moved rectangles
  std::uint64_t syncedVersion_ = 0;  // the Transform's version when last synced
};

}  // namespace kb
