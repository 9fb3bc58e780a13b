#pragma once
// Tolv_DashboardInputs: the dashboard's copy of the player vehicle's engine speed, speed,
// gear, aid and lamp state, taken every frame, and the needles it turns from them. The
// display and the buttons read it; it follows whichever player vehicle spawned last.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "vehicle/Tolv_Settings.h"
#include "vehicle/VehicleState.h"

namespace kb {

class Tolv_CarControllerV3;

// Needle angles in degrees, clockwise from each needle's zero mark.
namespace needles {
inline constexpr float kDegreesPerRpm = 1.f / 50.f;  // 7000 rpm turns 140 deg
inline constexpr float kMphPerKmh = 0.62f;
inline float RpmAngle(float rpm) { return rpm * kDegreesPerRpm; }
// One degree per shown unit of speed.
inline float SpeedAngle(float kmh, Units units) { return units == Units::MPH ? kmh * kMphPerKmh : kmh; }
inline float BoostAngle(float turboBoost) { return turboBoost / 30.f * 270.f; }
inline float NosAngle(float nos) { return nos / 100.f * 270.f; }
}  // namespace needles

class Tolv_DashboardInputs : public Component {
 public:
  Ref<Tolv_CarControllerV3> carController;  // the vehicle shown
  Ref<GameObject> RPMNeedle, KMHNeedle;
  Ref<GameObject> turboGauge, NOSGauge;  // shown only for vehicles with the feature
  Ref<GameObject> BoostNeedle, NoSNeedle;

  float RPMNeedleRotation = 0.f, KMHNeedleRotation = 0.f, BoostNeedleRotation = 0.f, NoSNeedleRotation = 0.f;
  float RPM = 0.f;
  float KMH = 0.f;
  int direction = 1;
  float Gear = 0.f;  // 0 = first gear
  bool changingGear = false, NGear = false;
  bool ABS = false, ESP = false;
  bool Park = false;
  bool Headlights = false;
  IndicatorsOn indicators = IndicatorsOn::Off;

  // Shows this vehicle and re-colours every dashboard button for it.
  void GetVehicle(Tolv_CarControllerV3* controller);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  const Tolv_Settings& settings();
  void HandlePlayerSpawned(Tolv_CarControllerV3* controller) { GetVehicle(controller); }
  void ShowGauge(const Ref<GameObject>& gauge, bool shown);
  static void Turn(const Ref<GameObject>& needle, float degrees);

  Ref<const Tolv_Settings> settings_;
  Event<Tolv_CarControllerV3*>::Subscription spawned_;
};

}  // namespace kb
