/*
 * Plays a real level through the flow fixture, once with touch controls and once with the
 * keyboard. Each test picks the controller type before loading the level, lets time pass, then
 * reads the bus inputs or the state of the named HUD objects.
 */
#include <gtest/gtest.h>

#include "kb_testing/FlowFixture.h"
#include "kb_testing/SettingsOverride.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/Tolv_CarControllerV3.h"
#include "vehicle_ui/Tolv_MobileButtons.h"
#include "vehicle_ui/Tolv_UIController.h"

namespace kb {
namespace {

class TouchScene : public testing::FlowFixture {
 protected:
  // Corners 0 and 2 are diagonal opposites, so their average is the middle: (1620, 120) and (1780,
  // 280) give (1700, 200).
  glm::vec2 CentreOf(std::string_view name) {
    const auto corners = Object(name).GetComponent<RectTransform>()->GetWorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  }
  Tolv_CarControllerV3& Bus() { return *fx.scene().FindWithTag("Player")->GetComponent<Tolv_CarControllerV3>(); }

  testing::SettingsOverride settings;
};

TEST_F(TouchScene, ThumbsOnGasAndRightDriveTheBusAndPauseLetsGo) {
  settings->controllerType = ControllerType::Mobile;
  LoadLevel(1);
  fx.Seconds(0.5);
  const Vec3 start = Bus().transform().position();
  Input::State().QueuePointerDown(0, CentreOf("GasButton"));
  // A second pointer id keeps this finger apart from the one holding the gas.
  Input::State().QueuePointerDown(1, CentreOf("RightButton"));
  fx.Seconds(3.0);
  EXPECT_EQ(Bus().inputs.gasInput, 1.f);
  EXPECT_EQ(Bus().inputs.steerInput, 1.f);
  // Projecting the movement on the bus's final heading makes rolling backwards count as negative,
  // so only forward progress passes.
  EXPECT_GT(glm::dot(Bus().transform().position() - start, Bus().transform().forward()), 0.5f);

  // Paused, the controls go with the HUD: nothing stays pressed under the fingers.
  ButtonNamed("PauseButton").Press();  // the fingers stay down
  // The pause takes a frame to reach the controls before they are checked.
  fx.Frames(1);
  EXPECT_FALSE(Object("TouchControls").activeInHierarchy());
  EXPECT_EQ(Object("GasButton").GetComponent<Tolv_UIController>()->input, 0.f);
}

TEST_F(TouchScene, KeyboardPlayShowsNoTouchControls) {
  settings->controllerType = ControllerType::Keyboard;
  LoadLevel(1);
  fx.Frames(2);
  for (const char* name : {"GasButton", "BrakeButton", "LeftButton", "RightButton", "SteeringWheel",
                           "HandbrakeButton", "NOSButton", "TouchHudButtons"})
    EXPECT_FALSE(Object(name).activeInHierarchy()) << name;
  // Hiding the objects is not enough: the hub component itself must be disabled.
  EXPECT_FALSE(Object("TouchControls").GetComponent<Tolv_MobileButtons>()->enabled());
}

}  // namespace
}  // namespace kb
