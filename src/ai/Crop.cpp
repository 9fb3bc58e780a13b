#include "ai/Crop.h"

#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace kb {

void Crop::OnTriggerEnter(Collider& other) {
  if (harvested_ || !other.CompareTag("Harvester")) return;
  harvested_ = true;
  if (Animation* animation = GetComponent<Animation>()) animation->Play();
  StartSequence(Harvest());
}

Sequence Crop::Harvest() {
  co_await Wait(1.f);
  Destroy(gameObject());
}

}  // namespace kb
