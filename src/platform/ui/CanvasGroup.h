#pragma once
// Fades and gates a whole subtree of UI: alpha multiplies every graphic below, and the
// subtree can be made non-interactable or transparent to pointers. Every change goes
// through a setter, so the UI lays out again only when a group changed.
#include "platform/core/Component.h"

namespace kb {

class CanvasGroup final : public Component {
 public:
  float alpha() const { return alpha_; }
  bool interactable() const { return interactable_; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetAlpha(float alpha);
  void SetInteractable(bool interactable);
  void SetBlocksRaycasts(bool blocks);
  void SetIgnoreParentGroups(bool ignore);

  void OnEnable() override;
  void OnDisable() override;

 private:
  template <class T>
  void Change(T& field, T value);

  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace kb
