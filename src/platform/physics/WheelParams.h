#pragma once
// Tunables of one wheel collider, each with its unit. Runtime state lives with the solver.
#include "platform/physics/TyreModel.h"

namespace kb {

struct WheelParams {
  float radius = 0.5f;               // m
  float mass = 20.0f;                // kg; spin inertia is that of a disc, m*r*r/2
  float suspensionDistance = 0.3f;   // m of travel below the wheel's mounting point
  float spring = 35000.0f;           // N/m
  float damper = 4500.0f;            // N*s/m
  float targetPosition = 0.5f;       // rest point along the travel: 0 fully compressed, 1 fully extended
  float dampingRate = 0.25f;         // N*m*s of spin damping
  float rollingResistance = 0;       // share of the wheel's load that resists its rolling
  float forceAppPointDistance = 0;   // m above the resting wheel's bottom where tyre forces act
  WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
  WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
};

}  // namespace kb
