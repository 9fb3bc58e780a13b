#include "passengers/WalkerStride.h"

#include "platform/animation/Animator.h"
#include "platform/paths/PathFollower.h"

namespace kb {

void WalkerStride::Update() {
  const bool walking = follower->enabled() && follower->isMoving();
  if (walking)
    animator->speed = stride > 0.f ? follower->speed * clipLength / stride : 0.f;
  else
    animator->speed = animator->currentState() == "Idle" ? 1.f : 0.f;
}

}  // namespace kb
