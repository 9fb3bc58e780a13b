/*
 * Holds the group's settings and marks the UI stale when one changes or the group is enabled or
 * disabled.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/Scene.h"
#include "platform/ui/UiService.h"

namespace kb {

template <class T>
void CanvasGroup::Change(T& field, T value) {
  // Without this test, code that sets the same alpha every frame would mark the UI stale every
  // frame.
  if (field == value) return;
  field = value;
  scene().Service<UiService>().MarkStale();
}

void CanvasGroup::SetAlpha(float alpha) { Change(alpha_, alpha); }
void CanvasGroup::SetInteractable(bool interactable) { Change(interactable_, interactable); }
void CanvasGroup::SetBlocksRaycasts(bool blocks) { Change(blocksRaycasts_, blocks); }
void CanvasGroup::SetIgnoreParentGroups(bool ignore) { Change(ignoreParentGroups_, ignore); }

void CanvasGroup::OnEnable() { scene().Service<UiService>().MarkStale(); }
void CanvasGroup::OnDisable() { scene().Service<UiService>().MarkStale(); }

}  // namespace kb
