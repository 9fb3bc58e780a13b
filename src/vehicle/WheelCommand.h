#pragma once
// What passes between a vehicle's controller and its wheels each physics step, and the
// order they run in. The controller reads every wheel's report, runs the drivetrain and the
// aids, and hands each wheel its command; the wheel applies it to its collider before the
// physics step and does its own surface work. Neither reaches into the other's fields.
#include <optional>

#include "platform/physics/PhysicsTypes.h"

namespace kb {

// Update orders (Component::kUpdateOrder) of a vehicle's parts: whoever fills the
// controller's inputs (touch controls, AI drivers) runs before it, the wheels after it, so
// input written in one frame drives the wheels in that frame's physics step.
constexpr int kDriverInputUpdateOrder = -100;
constexpr int kWheelUpdateOrder = 100;

// A field left empty keeps the collider's value from the step before (as a wheel that is not
// driven keeps no drive, and an unbraked front wheel under the handbrake keeps its brake).
struct WheelCommand {
  std::optional<float> motorTorque;  // N·m at the axle, after traction control and the limiter
  std::optional<float> brakeTorque;  // N·m, after the anti-lock rule
  std::optional<float> steerAngle;   // deg, front wheels only
  std::optional<float> gripFactor;   // sideways stiffness factor of the traction helper (1 = none)
  bool atRest = false;               // the vehicle stands still: the wheel model is left alone
};

// The wheel as of the last physics step.
struct WheelReport {
  float wheelSpeed = 0.f;    // about km/h: rpm x radius / 2.9 x the vehicle's vertical scale
  float rpm = 0.f;           // collider rpm
  bool grounded = false;
  WheelHit hit;              // the contact with its forward and sideways slip; all zero in the air
};

}  // namespace kb
