// The dashboard as the gameplay scene builds it: bound to the player's bus, and worked
// with the pointer the way a player works it.
#include <gtest/gtest.h>

#include "kb_testing/FlowFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "vehicle/Tolv_CarControllerV3.h"
#include "vehicle_ui/Tolv_DashboardColors.h"
#include "vehicle_ui/Tolv_DashboardInputs.h"
#include "vehicle_ui/Tolv_UIDashboardButton.h"

namespace kb::testing {
namespace {

class DashboardContent : public FlowFixture {};

// The highest number printed on a dial.
long TopNumber(Transform& dial) {
  long top = -1;
  for (Text* number : dial.gameObject().GetComponentsInChildren<Text>())
    if (number->gameObject().name() == "Number") top = std::max(top, std::stol(number->text));
  return top;
}

TEST_F(DashboardContent, TheDialsReadToTheBussTopSpeedAndRedLine) {
  LoadLevel(1);
  fx.Frames(1);
  auto* bus = fx.scene().FindWithTag("Player")->GetComponent<Tolv_CarControllerV3>();
  ASSERT_EQ(bus->engine.maxspeed, 85.f);
  ASSERT_EQ(bus->engine.maxEngineRPM, 2600.f);
  EXPECT_EQ(TopNumber(Object("SpeedGauge").transform()), 100);
  EXPECT_EQ(TopNumber(Object("RevolutionGauge").transform()), 3) << "x1000 rpm, just past the limiter";
}

TEST_F(DashboardContent, ShowsThePlayersBusAndItsButtonsWorkThroughThePointer) {
  LoadLevel(1);
  fx.Seconds(1.0);
  auto& inputs = Find<Tolv_DashboardInputs>();
  auto* bus = fx.scene().FindWithTag("Player")->GetComponent<Tolv_CarControllerV3>();
  ASSERT_EQ(inputs.carController.getOrNull(), bus);
  EXPECT_TRUE(Find<Tolv_DashboardColors>().enabled());

  Click("LightsButton");
  EXPECT_TRUE(bus->state.lowBeamHeadLightsOn);
  EXPECT_EQ(Object("LightsButton").transform().Find("State")->gameObject().GetComponent<Image>()->color.r, 1.f);
  Click("LeftSignal");
  EXPECT_EQ(bus->state.indicatorsOn, IndicatorsOn::Left);
  Click("ABSButton");
  EXPECT_FALSE(bus->aids.ABS);

  auto* lever = Object("GearLever").GetComponent<Tolv_UIDashboardButton>();
  ASSERT_TRUE(lever->gearScrollbar);
  lever->gearScrollbar->SetValue(0.5f);
  EXPECT_TRUE(bus->state.NGear);

  // The quality, slow-motion and tint buttons open from a drawer, off the driving view.
  EXPECT_FALSE(Object("OptionStrip").activeSelf());
  Click("OptionsButton");
  EXPECT_TRUE(Object("OptionStrip").activeSelf());
  EXPECT_FALSE(Object("TintPanel").activeSelf());
  Click("TintButton");
  EXPECT_TRUE(Object("TintPanel").activeSelf());
  Click("OptionsButton");
  EXPECT_FALSE(Object("OptionStrip").activeSelf());
  EXPECT_FALSE(Object("TintPanel").activeSelf());
}

}  // namespace
}  // namespace kb::testing
