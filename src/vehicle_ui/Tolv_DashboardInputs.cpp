/*
 * Copies the shown vehicle's state into plain fields each frame, derives the needle angles from
 * those copies and turns the needles. The vehicle arrives through the spawn event, subscribed to
 * only while enabled, or through a direct GetVehicle call. While there is no vehicle, or it can't
 * be controlled, the fields and needles keep their last values.
 */
#include "vehicle_ui/Tolv_DashboardInputs.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "vehicle/Tolv_CarControllerV3.h"
#include "vehicle_ui/Tolv_UIDashboardButton.h"

namespace kb {

const Tolv_Settings& Tolv_DashboardInputs::settings() {
  if (!settings_) settings_ = Tolv_Settings::Instance();
  return settings_.get();
}

void Tolv_DashboardInputs::GetVehicle(Tolv_CarControllerV3* controller) {
  carController = controller;
  // carController is set before this loop, so a button that asks this object for the vehicle gets
  // the new one.
  for (Tolv_UIDashboardButton* button : scene().FindObjectsOfType<Tolv_UIDashboardButton>()) button->Check();
}

void Tolv_DashboardInputs::OnEnable() {
  spawned_ = Tolv_CarControllerV3::OnTolvPlayerSpawned.Subscribe(
      [this](Tolv_CarControllerV3* controller) { HandlePlayerSpawned(controller); });
}

// The handler captures this object, so the subscription must end with the enabled period.
void Tolv_DashboardInputs::OnDisable() { spawned_.Reset(); }

void Tolv_DashboardInputs::Update() {
  const Tolv_Settings& s = settings();
  if (s.uiType == UIType::None) {
    gameObject().SetActive(false);
    // Both the object and the component go off, so reactivating the object alone does not restart
    // the updates.
    SetEnabled(false);
    return;
  }
  if (!carController || !carController->canControl) return;
  const Tolv_CarControllerV3& car = carController.get();
  // An AI vehicle is not the player's; the player's own bus under the autopilot still is, and
  // its dashboard shows what the bus does.
  if (car.AIController && !car.gameObject().CompareTag("Player")) return;

  ShowGauge(NOSGauge, car.engine.useNOS);
  ShowGauge(turboGauge, car.engine.useTurbo);

  const VehicleState& st = car.state;
  RPM = st.engineRPM;
  KMH = st.speed;
  direction = st.direction;
  Gear = static_cast<float>(st.currentGear);
  changingGear = st.changingGear;
  NGear = st.NGear;
  ABS = st.ABSAct;
  ESP = st.ESPAct;
  Park = car.inputs.handbrakeInput > 0.1f;
  Headlights = st.lowBeamHeadLightsOn || st.highBeamHeadLightsOn;
  indicators = st.indicatorsOn;

  RPMNeedleRotation = needles::RpmAngle(RPM);
  // At 100 km/h this gives 100 degrees, or 62 when the settings show miles.
  KMHNeedleRotation = needles::SpeedAngle(KMH, s.units);
  BoostNeedleRotation = needles::BoostAngle(st.turboBoost);
  NoSNeedleRotation = needles::NosAngle(st.NoS);
  Turn(RPMNeedle, RPMNeedleRotation);
  Turn(KMHNeedle, KMHNeedleRotation);
  Turn(BoostNeedle, BoostNeedleRotation);
  Turn(NoSNeedle, NoSNeedleRotation);
}

void Tolv_DashboardInputs::ShowGauge(const Ref<GameObject>& gauge, bool shown) {
  if (gauge && gauge->activeSelf() != shown) gauge->SetActive(shown);
}

void Tolv_DashboardInputs::Turn(const Ref<GameObject>& needle, float degrees) {
  if (!needle) return;
  Transform& t = needle->transform();
  const Vec3 angles = t.localEulerAngles();
  // The angles count clockwise, hence the minus: 7000 rpm gives 140 and a local z of -140. The
  // needle's x and y tilt is kept.
  t.SetLocalEulerAngles({angles.x, angles.y, -degrees});
}

}  // namespace kb
