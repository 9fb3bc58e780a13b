#include "content/LevelButtonLock.h"

namespace kb::content {

void LevelButtonLock::Update() {
  const bool open = button->interactable;
  if (lockIcon->activeSelf() == open) lockIcon->SetActive(!open);
  number->color = open ? openNumberColor : lockedNumberColor;
}

}  // namespace kb::content
