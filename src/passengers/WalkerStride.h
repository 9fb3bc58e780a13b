#pragma once
// Keeps a walker's walking clip in step with its path follower: one clip cycle per `stride`
// metres walked. A walker that has not set off yet, or has come to the end of its way, idles
// at the clip's own rate: on arrival it clears the walk's parameter so the animator settles.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace kb {

class Animator;
class PathFollower;

class WalkerStride : public Component {
 public:
  Ref<Animator> animator;
  Ref<PathFollower> follower;
  float stride = 1.4f;  // m walked in one cycle of the clip (two steps)
  float clipLength = 1.f;  // s

  void Update() override;
};

}  // namespace kb
