/*
 * Copies the button's interactable state to the badge every frame, switching the lock only when it
 * differs.
 */
#include "content/LevelButtonLock.h"

namespace kb::content {

void LevelButtonLock::Update() {
  const bool open = button->interactable();
  if (lockIcon->activeSelf() == open) lockIcon->SetActive(!open);
  face->color = open ? openFace : lockedFace;
  number->color = open ? openNumber : lockedNumber;
}

}  // namespace kb::content
