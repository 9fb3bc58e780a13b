/*
 * Compares the cross with the shared sound flag every frame, switching on a mismatch.
 */
#include "content/MusicIcon.h"

#include "passengers/PassengersController.h"

namespace kb::content {

void MusicIcon::Update() {
  const bool off = !PassengersController::sound;
  if (crossOut->activeSelf() != off) crossOut->SetActive(off);
}

}  // namespace kb::content
