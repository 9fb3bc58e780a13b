/*
 * Cutting latches a flag, starts the animation if there is one and leaves a sequence to destroy
 * the object.
 */
#include "ai/Crop.h"

#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"

namespace kb {

void Crop::Cut() {
  if (cut_) return;
  cut_ = true;
  if (Animation* animation = GetComponent<Animation>()) {
    animation->SetEnabled(true);
    animation->Play();
  }
  StartSequence(Harvest());
}

Sequence Crop::Harvest() {
  co_await Wait(1.f);
  Destroy(gameObject());
}

}  // namespace kb
