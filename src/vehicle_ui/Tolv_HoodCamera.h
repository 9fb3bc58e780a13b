#pragma once
// The hood (first-person) view's anchor on a vehicle: in that view the camera rig is parented
// here and rides along.
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace kb {

class Tolv_HoodCamera : public Component {
 public:
  // Called by the rig when it takes over the hood view: an anchor carrying its own body
  // restarts the body's interpolation, which otherwise shakes the view for a step or two.
  void FixShake();

  void Awake() override;

 private:
  Sequence SettleBodyInterpolation();
};

}  // namespace kb
