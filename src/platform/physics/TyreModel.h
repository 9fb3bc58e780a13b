#pragma once
// The tyre model of our wheel collider: the friction curve over slip and the two slip
// measures. Pure functions, so driver aids and tests can reason about them directly.
//
// Conventions: forward slip is a slip ratio, positive while braking (about +1 with the
// wheel locked) and negative under wheelspin; sideways slip is the lateral slip angle in
// radians. Both keep their textbook meaning, so a skid threshold of 0.25 (about 14 degrees
// of real sliding) or an anti-lock threshold of 0.35 (past the tyre's peak) mean what they say.

namespace kb {

// Force coefficient (a multiple of the wheel's load) over |slip|: a cubic rising from zero
// to the extremum with zero slope there, a smooth ease to the asymptote, flat beyond it.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;    // slip at the peak (ratio forward, radians sideways)
  float extremumValue = 1.0f;   // coefficient at the peak
  float asymptoteSlip = 0.8f;   // slip from which the curve stays flat
  float asymptoteValue = 0.5f;  // coefficient of a sliding tyre
  float stiffness = 1.0f;       // multiplies both values; the ground table's surface grip
};

// Coefficient at `slip` (its magnitude), stiffness applied.
float EvaluateFriction(const WheelFrictionCurve& curve, float slip);
// The largest coefficient the curve reaches, stiffness applied.
float PeakFriction(const WheelFrictionCurve& curve);

// Slip ratio from the ground speed along the wheel (m/s) and its rim speed omega*r (m/s).
// `torqueApplied` (drive or brake on the wheel) selects the small low-speed guard, so
// slips read true under load and stay quiet when the wheel merely rolls slowly.
float ForwardSlip(float forwardSpeed, float rimSpeed, bool torqueApplied);
// Lateral slip angle (radians) from the ground speed across and along the wheel (m/s),
// guarded by 1 m/s so a wheel that is nearly still reports little.
float SidewaysSlip(float sidewaysSpeed, float forwardSpeed);

}  // namespace kb
