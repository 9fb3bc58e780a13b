// The dashboard's value collection, needles, labels and lamps on the real bus.
#include <gtest/gtest.h>

#include "DashboardScene.h"
#include "platform/core/Transform.h"

namespace kb::testing {
namespace {

float NeedleDegrees(const Ref<GameObject>& needle) {
  // Clockwise from the zero mark: the needle's z angle is minus its rotation.
  const float z = needle->transform().localEulerAngles().z;
  // A clockwise turn of 70 degrees reads back as z = 290, and 360 - 290 gives 70 again. This holds
  // for turns below 180 degrees; a z of 180 or less comes out as zero or negative.
  return z > 180.f ? 360.f - z : -z;
}

bool Same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST(DashboardNeedles, AnglesForKnownValues) {
  struct Case {
    float rpm, kmh;
    Units units;
    // The rev needle turns one degree per 50 rpm, so 3500 gives 70. The speed needle turns one
    // degree per displayed unit: 100 km/h is 62 mph, hence 62 degrees.
    float rpmDegrees, speedDegrees;
  } cases[] = {
      {0.f, 0.f, Units::KMH, 0.f, 0.f},
      {3500.f, 50.f, Units::KMH, 70.f, 50.f},
      {7000.f, 100.f, Units::MPH, 140.f, 62.f},
  };
  // Declared before the scene, so the override outlives everything in the scene that reads the
  // settings.
  SettingsOverride settings;
  DashboardScene s;
  for (const Case& c : cases) {
    settings->units = c.units;
    s.car().state.engineRPM = c.rpm;
    s.car().state.speed = c.kmh;
    // Called by hand and not through a frame, so the simulation gets no chance to overwrite the
    // speed and rpm just set.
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
  // Makes sure the bus really moves; otherwise the comparisons below could pass with everything at
  // zero.
  ASSERT_GT(st.speed, 5.f);
  EXPECT_FLOAT_EQ(s.inputs->RPM, st.engineRPM);
  EXPECT_FLOAT_EQ(s.inputs->KMH, st.speed);
  EXPECT_NEAR(NeedleDegrees(s.inputs->RPMNeedle), st.engineRPM / 50.f, 1e-2f);
  EXPECT_NEAR(NeedleDegrees(s.inputs->KMHNeedle), st.speed, 1e-2f);

  // For a vehicle under AI control the Player tag decides: untagged it is not followed, tagged it
  // is.
  struct Case {
    const char* what;
    void (*set)(Tolv_CarControllerV3&);
    bool follows;
  } cases[] = {
      {"control off", [](Tolv_CarControllerV3& c) { c.canControl = false; }, false},
      {"an AI vehicle", [](Tolv_CarControllerV3& c) { c.AIController = true; c.gameObject().SetTag("Untagged"); }, false},
      {"the player's bus under the autopilot", [](Tolv_CarControllerV3& c) { c.AIController = true; }, true},
  };
  for (const Case& c : cases) {
    c.set(s.car());
    const float shown = s.inputs->KMH;
    s.fx.Seconds(0.5);
    // The bus's speed must have moved away from the shown value, or a frozen needle and a
    // following one would look alike.
    EXPECT_NE(s.car().state.speed, shown) << c.what;
    if (c.follows) {
      EXPECT_FLOAT_EQ(s.inputs->KMH, s.car().state.speed) << c.what;
      EXPECT_FLOAT_EQ(s.inputs->RPM, s.car().state.engineRPM) << c.what;
    } else {
      EXPECT_FLOAT_EQ(s.inputs->KMH, shown) << c.what;
    }
    // Undoes all three kinds of change, then runs a frame so the needles catch up before the next
    // case notes the shown speed.
    s.car().canControl = true;
    s.car().AIController = false;
    s.car().gameObject().SetTag("Player");
    s.fx.Frames(1);
  }
}

TEST(DashboardNeedles, NoDashboardSettingSwitchesItOff) {
  SettingsOverride settings;
  DashboardScene s;
  // Changed after the dashboard has started, so this shows that the setting is also noticed while
  // running.
  settings->uiType = UIType::None;
  s.fx.Frames(1);
  EXPECT_FALSE(s.inputs->gameObject().activeSelf());
  EXPECT_FALSE(s.inputs->enabled());
}

TEST(DashboardNeedles, FollowsTheLastSpawnedPlayerVehicle) {
  DashboardScene s(2);
  // Both buses announced themselves as they started; the later one is shown.
  EXPECT_EQ(s.inputs->carController.getOrNull(), &s.car(1));
  // Switches back to the earlier bus at once, with no frame in between.
  s.inputs->GetVehicle(&s.car(0));
  EXPECT_EQ(s.inputs->carController.getOrNull(), &s.car(0));
}

TEST(DashboardDisplay, LabelsFromTheCollectedValues) {
  // Gears count from 0 but are printed from 1, so gear 3 reads "4". Reverse hides the gear number,
  // and a running change or neutral hides both: the last row is in reverse and still reads "N".
  // Speeds are converted and rounded, so 100 km/h gives 62 and 12.4 gives 12.
  struct Case {
    float kmh;
    Units units;
    int direction;
    int gear;
    bool changing, neutral;
    const char* speedText;
    const char* gearText;
  } cases[] = {
      {0.f, Units::KMH, 1, 0, false, false, "0\nKMH", "1"},
      {100.f, Units::MPH, 1, 3, false, false, "62\nMPH", "4"},
      {12.4f, Units::KMH, -1, 2, false, false, "12\nKMH", "R"},
      {50.f, Units::KMH, 1, 2, true, false, "50\nKMH", "N"},
      {50.f, Units::KMH, -1, 0, false, true, "50\nKMH", "N"},
  };
  SettingsOverride settings;
  DashboardScene s;
  // Set once for all rows: no frame runs in the loop, so it stays put and rounds to 2346 each
  // time.
  s.car().state.engineRPM = 2345.6f;
  for (const Case& c : cases) {
    settings->units = c.units;
    VehicleState& st = s.car().state;
    st.speed = c.kmh;
    st.direction = c.direction;
    st.currentGear = c.gear;
    st.changingGear = c.changing;
    st.NGear = c.neutral;
    // Update() collects the vehicle's values and Refresh() prints what was collected. In the other
    // order each label would show the row before.
    s.inputs->Update();
    s.display->Refresh();
    EXPECT_EQ(s.display->KMHLabel->text, c.speedText);
    EXPECT_EQ(s.display->GearLabel->text, c.gearText) << c.gear << " dir " << c.direction;
    EXPECT_EQ(s.display->RPMLabel->text, "2346");
  }
}

TEST(DashboardDisplay, LampColoursPerVehicleState) {
  using namespace dashboard;
  DashboardScene s;
  VehicleState& st = s.car().state;
  // Brings a hand-made vehicle state to the lamps without running a frame, which could change that
  // state.
  const auto show = [&] {
    s.inputs->Update();
    s.display->Refresh();
  };
  show();
  for (const Ref<Image>& lamp : {s.display->ABS, s.display->ESP, s.display->Park, s.display->Headlights})
    EXPECT_TRUE(Same(lamp->color, kLampOff)) << lamp->name();

  st.ABSAct = true;
  st.ESPAct = true;
  st.highBeamHeadLightsOn = true;
  s.car().inputs.handbrakeInput = 0.11f;
  show();
  EXPECT_TRUE(Same(s.display->ABS->color, kWarningOn));
  EXPECT_TRUE(Same(s.display->ESP->color, kWarningOn));
  EXPECT_TRUE(Same(s.display->Park->color, kWarningOn));
  EXPECT_TRUE(Same(s.display->Headlights->color, kHeadlightsOn));
  // The parking lamp needs more than 0.1 of handbrake: 0.11 lit it above, 0.1 does not.
  s.car().inputs.handbrakeInput = 0.1f;
  show();
  EXPECT_TRUE(Same(s.display->Park->color, kLampOff));

  // Both lamps are checked in each state, so the one not signalling has to be dimmed again. Left
  // after Right shows that.
  struct Signal {
    IndicatorsOn state;
    Color left, right;
  } signals[] = {{IndicatorsOn::Off, kSignalDim, kSignalDim},
                 {IndicatorsOn::Right, kSignalDim, kSignalLit},
                 {IndicatorsOn::Left, kSignalLit, kSignalDim},
                 {IndicatorsOn::All, kSignalLit, kSignalLit}};
  for (const Signal& signal : signals) {
    st.indicatorsOn = signal.state;
    show();
    EXPECT_TRUE(Same(s.display->leftIndicator->color, signal.left)) << static_cast<int>(signal.state);
    EXPECT_TRUE(Same(s.display->rightIndicator->color, signal.right)) << static_cast<int>(signal.state);
  }
}

TEST(DashboardDisplay, RefreshesTwentyFiveTimesASecondAndRestartsOnEnable) {
  // With frames of 0.01 s, a refresh every 0.04 s falls on every fourth frame, which makes 25 in
  // 100 frames.
  DashboardScene s(1, 0.01f);
  const auto refreshesIn = [&](int frames) {
    int refreshes = 0;
    for (int i = 0; i < frames; ++i) {
      // The cleared label is the detector: if it has text again after the frame, a refresh ran in
      // that frame.
      s.display->RPMLabel->text.clear();
      s.fx.Frames(1);
      if (!s.display->RPMLabel->text.empty()) ++refreshes;
    }
    return refreshes;
  };
  EXPECT_EQ(refreshesIn(100), 25);  // the scene's first frame ran in the fixture
  s.display->SetEnabled(false);
  EXPECT_EQ(refreshesIn(20), 0);
  s.display->SetEnabled(true);
  // Three frames are only 0.03 s. The refresh comes with the fourth, so enabling neither refreshes
  // at once nor resumes the old wait.
  EXPECT_EQ(refreshesIn(3), 0);
  EXPECT_EQ(refreshesIn(1), 1) << "the restarted loop waits its first 0.04 s again";
}

TEST(DashboardDisplay, UnassignedElementsAreSkipped) {
  DashboardScene s;
  s.display->RPMLabel = nullptr;
  s.display->leftIndicator = nullptr;
  s.display->ABS = nullptr;
  // The right signal is on, but its lamp has lost its partner, so it keeps the white it was
  // created with while the gear label is still written.
  s.car().state.indicatorsOn = IndicatorsOn::Right;
  s.inputs->Update();
  s.display->Refresh();
  EXPECT_EQ(s.display->GearLabel->text, "1");
  EXPECT_TRUE(Same(s.display->rightIndicator->color, Color::White())) << "lit only as a pair";
}

}  // namespace
}  // namespace kb::testing
