#include "passengers/WalkerStride.h"

#include "platform/animation/Animator.h"
#include "platform/paths/PathFollower.h"

namespace kb {

void WalkerStride::Update() {
  const bool walking = follower->enabled() && follower->isMoving();
  if (walking) {
    animator->speed = stride > 0.f ? follower->speed * clipLength / stride : 0.f;
    return;
  }
  // At the end of its way a walker stands at ease rather than frozen mid-step.
  const std::string& state = animator->currentState();
  if (follower->distanceTravelled() > 0.f && (state == "Walk" || state == "WalkBack")) animator->SetBool(state, false);
  animator->speed = animator->currentState() == "Idle" || animator->inTransition() ? 1.f : 0.f;
}

}  // namespace kb
