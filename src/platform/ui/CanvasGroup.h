#pragma once
// Fades and gates a whole subtree of UI: alpha multiplies every graphic below, and the
// subtree can be made non-interactable or transparent to pointers.
#include "platform/core/Component.h"

namespace kb {

class CanvasGroup final : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

}  // namespace kb
