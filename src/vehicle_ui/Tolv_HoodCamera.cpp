/*
 * Switches the anchor's rigidbody interpolation off for one fixed step and on again, at wake-up
 * and on request; an anchor without a rigidbody is left alone.
 */
#include "vehicle_ui/Tolv_HoodCamera.h"

#include "platform/physics/Rigidbody.h"

namespace kb {

void Tolv_HoodCamera::Awake() { StartSequence(SettleBodyInterpolation()); }

void Tolv_HoodCamera::FixShake() { StartSequence(SettleBodyInterpolation()); }

Sequence Tolv_HoodCamera::SettleBodyInterpolation() {
  auto* body = GetComponent<Rigidbody>();
  if (!body) co_return;
  co_await NextFixedStep();
  body->SetInterpolation(RigidbodyInterpolation::None);
  co_await NextFixedStep();
  body->SetInterpolation(RigidbodyInterpolation::Interpolate);
}

}  // namespace kb
