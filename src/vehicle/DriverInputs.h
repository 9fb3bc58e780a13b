#pragma once
// The driver's controls: one set per vehicle, written every frame by whoever drives it
// (the controller's keyboard reading, the touch controls, an AI driver) and read by the
// vehicle's physics step. These ranges hold for every writer.
namespace kb {

struct DriverInputs {
  float gasInput = 0.f;        // 0..1 throttle
  float brakeInput = 0.f;      // 0..1 brake pedal
  float steerInput = 0.f;      // -1..1, positive steers right
  float handbrakeInput = 0.f;  // 0..1
  float boostInput = 1.f;      // 1..2.5 nitrous request; 1 = none
  bool hornInput = false;      // held: the horn sounds
};

}  // namespace kb
