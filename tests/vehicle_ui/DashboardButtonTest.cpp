// The dashboard's option buttons, their colours, the gear lever and the tint sliders.
#include <gtest/gtest.h>

#include "DashboardScene.h"
#include "platform/core/Time.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "vehicle_ui/Tolv_DashboardColors.h"
#include "vehicle_ui/Tolv_UISliderTextReader.h"

namespace kb::testing {
namespace {

using Type = Tolv_UIDashboardButton::ButtonType;
// Check() and OnClicked() paint a button in one of these two colours; the tests compare against
// them exactly.
constexpr Color kOn{1.f, 1.f, 1.f, 1.f};
constexpr Color kOff{0.25f, 0.25f, 0.25f, 1.f};

// Compares without a tolerance, alpha included. That works because the expected colours are plain
// constants and not results of rounding arithmetic.
bool Same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The time scale is global, so a slowed or paused clock would leak into later tests. Resetting it
// in a destructor also covers a test that returns early.
struct TimeScaleGuard {
  ~TimeScaleGuard() { Time::SetTimeScale(1.f); }
};

TEST(DashboardButtons, AidButtonsToggleTheAidAndShowIt) {
  DashboardScene s;
  const struct {
    Type type;
    // A pointer to member lets one loop reach a different flag of the same tuning struct in each
    // row.
    bool AidTuning::*aid;
  } aids[] = {{Type::ABS, &AidTuning::ABS}, {Type::ESP, &AidTuning::ESP}, {Type::TCS, &AidTuning::TCS},
              {Type::SH, &AidTuning::steeringHelper}};
  for (const auto& a : aids) {
    Tolv_UIDashboardButton& button = s.AddButton(a.type);
    bool& aid = s.car().aids.*a.aid;
    // Writing the flag directly does not repaint the button, so Check() has to follow before the
    // colour is read.
    aid = true;
    button.Check();
    EXPECT_TRUE(Same(s.ColorOf(button), kOn));
    button.OnClicked();
    EXPECT_FALSE(aid);
    EXPECT_TRUE(Same(s.ColorOf(button), kOff));
    button.OnClicked();
    EXPECT_TRUE(aid);
  }
}

TEST(DashboardButtons, OnlyPlayerDrivenVehiclesAreSwitchedAndTheLastOneColoursTheButton) {
  DashboardScene s(2);
  Tolv_UIDashboardButton& abs = s.AddButton(Type::ABS);
  // The two buses disagree on purpose: the first is off and the second on, so the colour tells
  // which of them was read last.
  s.car(0).aids.ABS = false;
  s.car(1).aids.ABS = true;
  abs.Check();
  EXPECT_TRUE(Same(s.ColorOf(abs), kOn)) << "the later vehicle of the list";
  s.car(1).AIController = true;
  // Bus 0 goes from off to on. Bus 1 was already on, so a click that reached it would have
  // switched it off.
  abs.OnClicked();
  EXPECT_TRUE(s.car(0).aids.ABS);
  EXPECT_TRUE(s.car(1).aids.ABS) << "an AI vehicle is left alone";
  // Now bus 0 is off and the AI bus is still on, so the off colour can only have come from bus 0.
  s.car(0).aids.ABS = false;
  abs.Check();
  EXPECT_TRUE(Same(s.ColorOf(abs), kOff)) << "an AI vehicle does not colour the button";
}

TEST(DashboardButtons, HeadlightsCycleOffLowHighOff) {
  DashboardScene s;
  Tolv_UIDashboardButton& lights = s.AddButton(Type::Headlights);
  const VehicleState& st = s.car().state;
  EXPECT_TRUE(Same(s.ColorOf(lights), kOff));
  // Low and high beam after each click: low alone, both together, then neither.
  const std::pair<bool, bool> expected[] = {{true, false}, {true, true}, {false, false}};
  for (const auto& [low, high] : expected) {
    lights.OnClicked();
    EXPECT_EQ(st.lowBeamHeadLightsOn, low);
    EXPECT_EQ(st.highBeamHeadLightsOn, high);
    EXPECT_TRUE(Same(s.ColorOf(lights), low ? kOn : kOff));
  }
  // A high beam on any vehicle, even one out of the player's hands, lights the button.
  s.car().canControl = false;
  // The loop ended with both beams off, so the lit colour below can only come from this high beam.
  s.car().state.highBeamHeadLightsOn = true;
  lights.Check();
  EXPECT_TRUE(Same(s.ColorOf(lights), kOn));
}

TEST(DashboardButtons, TurnSignalsAndHazards) {
  DashboardScene s;
  Tolv_UIDashboardButton& left = s.AddButton(Type::LeftIndicator);
  Tolv_UIDashboardButton& right = s.AddButton(Type::RightIndicator);
  Tolv_UIDashboardButton& hazard = s.AddButton(Type::HazardLights);
  // Held by reference, so each expectation reads the state as the last click left it.
  const IndicatorsOn& on = s.car().state.indicatorsOn;
  left.OnClicked();
  EXPECT_EQ(on, IndicatorsOn::Left);
  left.OnClicked();
  EXPECT_EQ(on, IndicatorsOn::Off);
  // Right is pressed while left is still on: it replaces left and does not add up to All.
  left.OnClicked();
  right.OnClicked();
  EXPECT_EQ(on, IndicatorsOn::Right);
  hazard.OnClicked();
  EXPECT_EQ(on, IndicatorsOn::All);
  hazard.OnClicked();
  EXPECT_EQ(on, IndicatorsOn::Off);
  // The signals are off again here, so a button coloured like the headlight one would show kOff.
  EXPECT_TRUE(Same(s.ColorOf(left), Color::White())) << "signal buttons are not coloured";
}

TEST(DashboardButtons, StartButtonStopsAndStartsTheEngine) {
  DashboardScene s;
  // The engine needs time to start. It must be running before the first click, or that click would
  // start it and not stop it.
  s.fx.Seconds(1.5);
  ASSERT_TRUE(s.car().state.engineRunning);
  Tolv_UIDashboardButton& start = s.AddButton(Type::Start);
  start.OnClicked();
  EXPECT_FALSE(s.car().state.engineRunning);
  start.OnClicked();
  // Starting again takes time as well, so the state is read only after this wait.
  s.fx.Seconds(1.2);
  EXPECT_TRUE(s.car().state.engineRunning);
}

TEST(DashboardButtons, GearUpAndDownStepThroughReverseAndTheGears) {
  DashboardScene s;
  s.fx.Seconds(1.5);
  s.car().canControl = true;
  Tolv_UIDashboardButton& up = s.AddButton(Type::GearUp);
  Tolv_UIDashboardButton& down = s.AddButton(Type::GearDown);
  const VehicleState& st = s.car().state;
  // Waits out one gear change with 0.1 s to spare. A click during a change is ignored, so steps
  // that must count need this between them.
  const auto settle = [&] { s.fx.Seconds(s.car().engine.gearShiftingDelay + 0.1); };
  down.OnClicked();
  settle();
  EXPECT_EQ(st.direction, -1) << "down from first gear selects reverse";
  up.OnClicked();
  settle();
  EXPECT_EQ(st.direction, 1);
  EXPECT_EQ(st.currentGear, 0);
  // Two clicks in a row move only one gear, from 0 to 1, because the first change is still running
  // at the second click.
  up.OnClicked();
  up.OnClicked();  // ignored: a change is running
  settle();
  EXPECT_EQ(st.currentGear, 1);
}

TEST(DashboardButtons, GearLeverNotchesDriveNeutralReverse) {
  DashboardScene s;
  s.fx.Seconds(1.5);
  GameObject& lever = ui::CreateImage(*s.canvas, "Gear Lever", {}).gameObject();
  // Kept inactive while it is put together, so the button type and the child scrollbar exist
  // before the component wakes and looks for its bar.
  lever.SetActive(false);
  auto& button = lever.AddComponent<Tolv_UIDashboardButton>();
  button._buttonType = Type::Gear;
  Scrollbar& bar = ui::CreateScrollbar(lever, "Scrollbar", {.size = {40.f, 200.f}});
  lever.SetActive(true);
  s.fx.Frames(1);
  ASSERT_EQ(button.gearScrollbar.getOrNull(), &bar);
  Tolv_CarControllerV3& car = s.car();

  // 0.4 is nearest to the middle notch. Neutral applies at once, so no wait is needed before the
  // checks.
  bar.SetValue(0.4f);
  EXPECT_EQ(button.gearLeverPosition, 1);
  EXPECT_TRUE(car.state.NGear);
  EXPECT_TRUE(car.engine.semiAutomaticGear);
  bar.SetValue(0.9f);
  // Reverse goes through a normal gear change, so the direction is read only after the shifting
  // delay.
  s.fx.Seconds(car.engine.gearShiftingDelay + 0.1);
  EXPECT_FALSE(car.state.NGear);
  EXPECT_EQ(car.state.direction, -1);
  bar.SetValue(0.f);
  s.fx.Seconds(car.engine.gearShiftingDelay + 0.1);
  EXPECT_EQ(button.gearLeverPosition, 0);
  EXPECT_EQ(car.state.direction, 1);

  // A click lands anywhere near a notch and selects the notch it shows.
  const struct {
    // The notches sit at 0, 0.5 and 1, and the nearest one wins. 0.3 is 0.2 away from the middle
    // and 0.3 from the bottom, so it shows 0.5; 0.2 is nearer to 0.
    float click, shown;
    int position;
  } clicks[] = {{0.3f, 0.5f, 1}, {0.04f, 0.f, 0}, {0.6f, 0.5f, 1}, {0.8f, 1.f, 2}, {0.2f, 0.f, 0}};
  for (const auto& c : clicks) {
    bar.SetValue(c.click);
    s.fx.Seconds(car.engine.gearShiftingDelay + 0.1);
    EXPECT_FLOAT_EQ(bar.value(), c.shown) << "click at " << c.click;
    EXPECT_EQ(button.gearLeverPosition, c.position) << "click at " << c.click;
    EXPECT_EQ(car.state.NGear, c.position == 1) << "click at " << c.click;
    // Neutral expects direction 1 because each neutral click in the table comes after drive, not
    // after reverse.
    EXPECT_EQ(car.state.direction, c.position == 2 ? -1 : 1) << "click at " << c.click;
  }

  // Reverse chosen by the gearbox (as braking at a standstill does) moves the lever to R.
  car.ChangeGear(-1);
  // The last click left the lever at 0, so its move to 1 has to come from the gearbox.
  s.fx.Seconds(car.engine.gearShiftingDelay + 0.1);
  EXPECT_FLOAT_EQ(bar.value(), 1.f);
  EXPECT_EQ(button.gearLeverPosition, 2);
  EXPECT_EQ(car.state.direction, -1);

  lever.SetActive(false);
  // Using the lever had set semiAutomaticGear; hiding the lever has to give the gearbox back.
  EXPECT_FALSE(car.engine.semiAutomaticGear);
}

TEST(DashboardButtons, QualityAndSlowMotionActWithoutAVehicle) {
  // Declared before the scene, so it is destroyed after it and the reset comes last.
  TimeScaleGuard guard;
  DashboardScene s;
  const std::pair<Type, int> quality[] = {{Type::Low, 1}, {Type::Med, 3}, {Type::High, 5}};
  for (const auto& [type, level] : quality) {
    s.AddButton(type).OnClicked();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), level);
  }
  Tolv_UIDashboardButton& slow = s.AddButton(Type::SlowMo);
  // From a scale of 0 the click picks slow motion and not normal speed; the next click, from 0.2,
  // goes back to 1.
  Time::SetTimeScale(0.f);  // paused
  slow.OnClicked();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
  slow.OnClicked();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

TEST(DashboardColors, SlidersPickTheTintAndImagesKeepTheirAlpha) {
  DashboardScene s;
  GameObject& panel = ui::CreateObject(*s.canvas, "Tint", {});
  // Inactive until the images, tint and sliders are assigned, because waking up copies hudColor
  // into the sliders.
  panel.SetActive(false);
  auto& colors = panel.AddComponent<Tolv_DashboardColors>();
  // The face's alpha of 0.5 differs from the tint's 1, so overwriting it would show.
  Image& face = ui::CreateImage(panel, "Face", {}, {1.f, 1.f, 1.f, 0.5f});
  colors.huds = {&face};
  colors.hudColor = {0.2f, 0.4f, 0.6f, 1.f};
  Slider* sliders[3];
  for (Slider*& slider : sliders) slider = &ui::CreateSlider(panel, "Channel", {});
  colors.hudColor_R = sliders[0];
  colors.hudColor_G = sliders[1];
  colors.hudColor_B = sliders[2];
  // The reader gets no text assigned; it has to find the one below its slider by itself.
  auto& reader = sliders[1]->gameObject().AddComponent<Tolv_UISliderTextReader>();
  Text& value = ui::CreateText(sliders[1]->gameObject(), "Value", "", {});
  panel.SetActive(true);
  EXPECT_FLOAT_EQ(sliders[0]->value(), 0.2f);
  EXPECT_FLOAT_EQ(sliders[2]->value(), 0.6f);

  sliders[0]->SetValue(1.f);
  s.fx.Frames(1);
  // Red comes from the moved slider, green and blue from the starting tint, and alpha from the
  // image itself.
  EXPECT_TRUE(Same(face.color, {1.f, 0.4f, 0.6f, 0.5f}));
  EXPECT_EQ(reader.text.getOrNull(), &value);
  EXPECT_EQ(value.text, "0.4");

  GameObject& empty = ui::CreateObject(*s.canvas, "No Images", {});
  // With no images to tint, the component switches itself off when added.
  EXPECT_FALSE(empty.AddComponent<Tolv_DashboardColors>().enabled());
}

}  // namespace
}  // namespace kb::testing
