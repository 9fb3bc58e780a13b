// The dashboard's value collection and needles on the real bus.
#include <gtest/gtest.h>

#include "DashboardScene.h"
#include "platform/core/Transform.h"

namespace kb::testing {
namespace {

float NeedleDegrees(const Ref<GameObject>& needle) {
  // Clockwise from the zero mark: the needle's z angle is minus its rotation.
  const float z = needle->transform().localEulerAngles().z;
  return z > 180.f ? 360.f - z : -z;
}

TEST(DashboardNeedles, AnglesForKnownValues) {
  struct Case {
    float rpm, kmh;
    Units units;
    float rpmDegrees, speedDegrees;
  } cases[] = {
      {0.f, 0.f, Units::KMH, 0.f, 0.f},
      {3500.f, 50.f, Units::KMH, 70.f, 50.f},
      {7000.f, 100.f, Units::MPH, 140.f, 62.f},
  };
  SettingsOverride settings;
  DashboardScene s;
  for (const Case& c : cases) {
    settings->units = c.units;
    s.car().state.engineRPM = c.rpm;
    s.car().state.speed = c.kmh;
    s.inputs->Update();
    EXPECT_NEAR(NeedleDegrees(s.inputs->RPMNeedle), c.rpmDegrees, 1e-3f) << c.rpm;
    EXPECT_NEAR(NeedleDegrees(s.inputs->KMHNeedle), c.speedDegrees, 1e-3f) << c.kmh;
  }
  EXPECT_FLOAT_EQ(needles::BoostAngle(15.f), 135.f);
  EXPECT_FLOAT_EQ(needles::NosAngle(100.f), 270.f);
}

TEST(DashboardNeedles, FollowTheDrivingBusAndFreezeWhenControlIsOff) {
  DashboardScene s;
  s.fx.Seconds(2.0);  // engine start
  s.car().inputs.gasInput = 1.f;
  s.car().permanentGas = true;
  s.fx.Seconds(3.0);
  const VehicleState& st = s.car().state;
  ASSERT_GT(st.speed, 5.f);
  EXPECT_FLOAT_EQ(s.inputs->RPM, st.engineRPM);
  EXPECT_FLOAT_EQ(s.inputs->KMH, st.speed);
  EXPECT_NEAR(NeedleDegrees(s.inputs->RPMNeedle), st.engineRPM / 50.f, 1e-2f);
  EXPECT_NEAR(NeedleDegrees(s.inputs->KMHNeedle), st.speed, 1e-2f);

  for (auto off : {+[](Tolv_CarControllerV3& c) { c.canControl = false; },
                   +[](Tolv_CarControllerV3& c) { c.AIController = true; }}) {
    off(s.car());
    const float shown = s.inputs->KMH;
    s.fx.Seconds(0.5);
    EXPECT_FLOAT_EQ(s.inputs->KMH, shown);
    EXPECT_NE(s.car().state.speed, shown);
    s.car().canControl = true;
    s.car().AIController = false;
    s.fx.Frames(1);
  }
}

TEST(DashboardNeedles, NoDashboardSettingSwitchesItOff) {
  SettingsOverride settings;
  DashboardScene s;
  settings->uiType = UIType::None;
  s.fx.Frames(1);
  EXPECT_FALSE(s.inputs->gameObject().activeSelf());
  EXPECT_FALSE(s.inputs->enabled());
}

TEST(DashboardNeedles, FollowsTheLastSpawnedPlayerVehicle) {
  DashboardScene s(2);
  // Both buses announced themselves as they started; the later one is shown.
  EXPECT_EQ(s.inputs->carController.getOrNull(), &s.car(1));
  s.inputs->GetVehicle(&s.car(0));
  EXPECT_EQ(s.inputs->carController.getOrNull(), &s.car(0));
}

}  // namespace
}  // namespace kb::testing
