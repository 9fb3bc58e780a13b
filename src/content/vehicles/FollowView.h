#pragma once
// A plain chase view: keeps the camera behind and above the object tagged "Player",
// easing toward that spot so bumps and turns are smoothed, and looking just ahead of it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace kb::content {

class FollowView : public Component {
 public:
  float distance = 16.f;  // m behind the target
  float height = 6.f;     // m above it
  float ease = 4.f;       // per s, how fast the view catches up

  void LateUpdate() override;

 private:
  bool placed_ = false;
};

}  // namespace kb::content
