/*
 * Drives the touch controls with simulated fingers and reads the result on the vehicles. A finger
 * goes down at a control's position, the control builds up its own input value over the following
 * frames, and the hub combines those values and writes them into the inputs of the vehicles the
 * player may drive. Tests of the hub go that whole way, while the wheel tests mostly call the
 * wheel's handlers directly to get exact angles. Time scale, input and the camera flag are shared
 * between tests, so a test that changes the time scale or the view puts it back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TouchRig.h"
#include "content/vehicles/CityBus.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"

namespace kb {
namespace {

using testing::TouchRig;
using namespace testing;  // the control positions

TEST(TouchButton, RampsUpWhileHeldAndFallsBackWhenReleased) {
  TouchRig rig;
  rig.Down(0, kGas);
  rig.Seconds(0.2);
  // The value rises by 3 a second while held, so 0.2 s gives 0.6. It falls by 5 a second after
  // release: 0.1 s later 0.1 is left, and the next 0.1 s stops at 0 instead of going below.
  EXPECT_NEAR(rig.gas->input, 0.6f, 1e-4f);
  rig.Up(0, kGas);
  rig.Seconds(0.1);
  EXPECT_NEAR(rig.gas->input, 0.1f, 1e-4f);
  rig.Seconds(0.1);
  EXPECT_EQ(rig.gas->input, 0.f);
}

TEST(TouchButton, FreezesWhilePausedAndLetsGoWhenHidden) {
  TouchRig rig;
  rig.Down(0, kBrake);
  rig.Seconds(0.1);
  const float held = rig.brake->input;
  // The ramp runs on scaled time: frames go on for half a second, but the held value must not
  // move.
  Time::SetTimeScale(0.f);
  rig.Seconds(0.5);
  EXPECT_EQ(rig.brake->input, held);
  Time::SetTimeScale(1.f);

  // Hidden under the finger, it never hears the release: hiding lets go by itself.
  rig.brake->gameObject().SetActive(false);
  rig.brake->gameObject().SetActive(true);
  EXPECT_FALSE(rig.brake->pressing);
  EXPECT_EQ(rig.brake->input, 0.f);
  // The late release of the hidden button's finger still arrives and has to pass without trouble.
  rig.Up(0, kBrake);
  rig.Frames(1);
}

TEST(TouchHub, LeftAndRightTogetherCancel) {
  TouchRig rig;
  rig.Down(0, kLeft);
  rig.Down(1, kRight);
  rig.Seconds(0.5);
  // Both buttons are fully pressed, so the zero steering comes from right minus left and not from
  // ignored fingers.
  EXPECT_EQ(rig.left->input, 1.f);
  EXPECT_EQ(rig.right->input, 1.f);
  EXPECT_EQ(rig.player->inputs.steerInput, 0.f);
  rig.Up(0, kLeft);
  // The left button needs 0.2 s to fall from 1 to 0; after 0.3 s only the right one counts.
  rig.Seconds(0.3);
  EXPECT_EQ(rig.player->inputs.steerInput, 1.f);
}

TEST(TouchHub, NitrousButtonShowsOnlyWithNitrousAndMapsToBoost) {
  struct Case {
    float button, boost;
  };
  TouchRig rig;
  rig.Frames(1);
  EXPECT_FALSE(rig.nos->gameObject().activeSelf()) << "the bus has no nitrous";
  rig.player->engine.useNOS = true;
  rig.Frames(1);
  EXPECT_TRUE(rig.nos->gameObject().activeSelf());
  rig.nos->SetEnabled(false);  // hold its value still
  // The boost matches 2.5 times the button but not less than 1: 0.4 gives just 1, 0.6 gives 1.5
  // and a full press gives 2.5.
  for (const Case c : std::vector<Case>{{0.f, 1.f}, {0.4f, 1.f}, {0.6f, 1.5f}, {1.f, 2.5f}}) {
    rig.nos->input = c.button;
    rig.Frames(1);
    EXPECT_NEAR(rig.player->inputs.boostInput, c.boost, 1e-5f) << "button at " << c.button;
  }
}

TEST(TouchHub, WritesEveryPlayerVehicleItMayDriveAndNoOther) {
  TouchRig rig;
  // A second player bus arriving in the middle of the level is driven as well.
  Tolv_CarControllerV3& late = *content::BuildCityBus(rig.scene(), Vec3(-20.f, 0.f, 0.f)).controller;
  rig.Down(0, kGas);
  rig.Down(1, kRight);
  rig.Down(2, kHandbrake);
  // Longer than the third of a second a button takes to fill, so the inputs can be compared with
  // exactly 1.
  rig.Seconds(0.5);
  for (Tolv_CarControllerV3* bus : {rig.player, &late}) {
    EXPECT_EQ(bus->inputs.gasInput, 1.f);
    EXPECT_EQ(bus->inputs.steerInput, 1.f);
    EXPECT_EQ(bus->inputs.handbrakeInput, 1.f);
  }
  // The bus the player may not drive stays parked and unsteered; the AI's is left to the AI.
  EXPECT_EQ(rig.parked->inputs.gasInput, 0.f);
  EXPECT_EQ(rig.parked->inputs.steerInput, 0.f);
  EXPECT_EQ(rig.ai->inputs.gasInput, 0.f);
  EXPECT_EQ(rig.ai->inputs.steerInput, 0.f);
}

TEST(TouchHub, HoldingTheBrakeAtAStandstillBacksTheBusUp) {
  TouchRig rig;
  rig.Seconds(1.0);  // settle on the wheels
  rig.Down(0, kBrake);
  rig.Seconds(3.0);
  EXPECT_EQ(rig.player->state.direction, -1);
  const Vec3 velocity = rig.player->rigid().velocity();
  // The velocity along the bus's own forward direction is negative when it rolls backwards,
  // whichever way it faces.
  EXPECT_LT(glm::dot(velocity, rig.player->transform().forward()), -0.5f);
}

TEST(TouchHub, KeyboardPlayHidesTheTouchControls) {
  TouchRig rig(ControllerType::Keyboard);
  EXPECT_FALSE(rig.hub->enabled());
  for (Tolv_UIController* b : {rig.gas, rig.brake, rig.left, rig.right, rig.handbrake, rig.nos})
    EXPECT_FALSE(b->gameObject().activeSelf()) << b->name();
  EXPECT_FALSE(rig.wheel->gameObject().activeSelf());
  // Presses where the hidden button would be: with the hub off, no steering may reach the bus.
  rig.Down(0, kRight);
  rig.Seconds(0.5);
  EXPECT_EQ(rig.player->inputs.steerInput, 0.f);
}

TEST(TouchHub, TiltSteersUpToFullLock) {
  struct Case {
    float tilt, steer;
  };
  TouchRig rig;
  rig.settings->useAccelerometerForSteering = true;
  // Steering is twice the sideways tilt, limited to full lock: 0.3 gives 0.6, while 0.8 would give
  // 1.6 and stops at 1.
  for (const Case c : std::vector<Case>{{0.3f, 0.6f}, {-0.2f, -0.4f}, {0.8f, 1.f}, {-0.9f, -1.f}}) {
    Input::State().InjectAcceleration(Vec3(c.tilt, -1.f, 0.f));
    rig.Frames(1);
    EXPECT_NEAR(rig.player->inputs.steerInput, c.steer, 1e-5f) << "tilt " << c.tilt;
  }
}

TEST(TouchHub, ModeButtonCyclesTiltWheelButtonsAndLaysThemOut) {
  struct Step {
    bool tilt, wheel;
  };
  TouchRig rig;
  // The mode button offers tilt only when an accelerometer is present, so the full cycle needs
  // this.
  Input::State().SetAccelerometerPresent(true);
  // A copy by value, taken before the first press, to compare with afterwards.
  const Tolv_Settings shipped = *Tolv_Settings::Instance();
  // The resting places are noted before any mode change moves the controls.
  const Vec3 brakeHome = rig.brake->transform().position();
  const Vec3 leftSpot = rig.left->transform().position();
  // The fourth press repeats the first mode, which shows that the cycle wraps round.
  for (const Step s : std::vector<Step>{{true, false}, {false, true}, {false, false}, {true, false}}) {
    rig.hub->ChangeController();
    rig.Frames(1);
    SCOPED_TRACE(::testing::Message() << "tilt " << s.tilt << " wheel " << s.wheel);
    EXPECT_EQ(AccelerometerSteeringInUse(*Tolv_Settings::Instance()), s.tilt);
    EXPECT_EQ(SteeringWheelInUse(*Tolv_Settings::Instance()), s.wheel);
    EXPECT_EQ(rig.settings->useAccelerometerForSteering, shipped.useAccelerometerForSteering) << "the asset is left alone";
    const bool buttons = !s.tilt && !s.wheel;
    EXPECT_EQ(rig.wheel->gameObject().activeSelf(), s.wheel);
    EXPECT_EQ(rig.left->gameObject().activeSelf(), buttons);
    EXPECT_EQ(rig.right->gameObject().activeSelf(), buttons);
    // Tilting, the brake moves under the left thumb.
    const Vec3 brakeAt = rig.brake->transform().position();
    // Checked in the other modes too, so the brake has to return home once tilting ends.
    EXPECT_LT(glm::distance(brakeAt, s.tilt ? leftSpot : brakeHome), 0.01f);
  }
}

TEST(TouchHub, ModeButtonSkipsTiltWithoutAnAccelerometer) {
  TouchRig rig;
  // Without tilt the button alternates between the wheel and the buttons.
  for (const bool wheel : {true, false, true}) {
    rig.hub->ChangeController();
    rig.Frames(1);
    EXPECT_FALSE(AccelerometerSteeringInUse(*Tolv_Settings::Instance()));
    EXPECT_EQ(SteeringWheelInUse(*Tolv_Settings::Instance()), wheel);
    EXPECT_EQ(rig.wheel->gameObject().activeSelf() || rig.left->gameObject().activeSelf(), true) << "a way to steer";
  }
}

TEST(TouchHub, TheWheelWinsWhenBothSteeringModesAreSet) {
  TouchRig rig;
  // Both flags are set by hand, a combination the mode button's cycle does not produce.
  rig.settings->useAccelerometerForSteering = true;
  rig.settings->useSteeringWheelForSteering = true;
  rig.Frames(1);
  EXPECT_FALSE(AccelerometerSteeringInUse(*Tolv_Settings::Instance()));
  EXPECT_TRUE(rig.wheel->gameObject().activeSelf());
}

TEST(TouchHub, CameraButtonTogglesTheInteriorView) {
  TouchRig rig;
  rig.settings->useSteeringWheelForSteering = true;
  rig.Frames(2);
  rig.hub->ChangeCamera();
  rig.Frames(1);
  EXPECT_TRUE(Tolv_Camera::useInteriorCamera);
  EXPECT_FALSE(rig.mainCamera->activeSelf());
  EXPECT_TRUE(rig.otherCamera->activeSelf());
  EXPECT_EQ(rig.wheel->wheelImage->color.a, 0.f);  // still there to steer with, but unseen

  // The second press must undo all of the first. It also leaves the static view flag off for the
  // tests that follow.
  rig.hub->ChangeCamera();
  rig.Frames(1);
  EXPECT_FALSE(Tolv_Camera::useInteriorCamera);
  EXPECT_TRUE(rig.mainCamera->activeSelf());
  EXPECT_FALSE(rig.otherCamera->activeSelf());
  EXPECT_EQ(rig.wheel->wheelImage->color.a, 1.f);
}

// ---- the on-screen wheel

class WheelTest : public ::testing::Test {
 protected:
  // The wheel shows only in its own steering mode, so the mode is set and two frames run before a
  // test touches it.
  WheelTest() {
    rig.settings->useSteeringWheelForSteering = true;
    rig.Frames(2);
  }
  Tolv_UISteeringWheelController& wheel() { return *rig.wheel; }
  // One press and one drag step on the wheel, offsets from its centre.
  void Turn(glm::vec2 from, glm::vec2 to) {
    // Calls the handlers directly, without the pointer system or a frame, so a press, one drag and
    // its effect on the angle happen in a single step and nothing springs back in between.
    PointerEventData e;
    e.position = kWheel + from;
    wheel().OnWheelPressed(e);
    e.position = kWheel + to;
    wheel().OnWheelDragged(e);
    wheel().SteeringWheelControlling();
  }
  TouchRig rig;
};

TEST_F(WheelTest, TurnsWithThePointerAroundItsCentre) {
  struct Case {
    glm::vec2 from, to;
    int sense;  // +1 clockwise (right), -1 left, 0 none
  };
  const std::vector<Case> cases{
      {{100, 20}, {60, -80}, +1},   // right side pulled down: clockwise
      {{60, 80}, {100, -20}, +1},   // over the top to the right
      {{-100, 20}, {-60, -80}, -1}, // left side pulled down
      {{100, -20}, {60, 80}, -1},   // right side pushed up
      {{3, 0}, {0, -3}, 0},         // inside the dead zone round the centre
  };
  for (const Case& c : cases) {
    // Each case starts from a centred wheel, so the sign of the angle is the sense of this one
    // turn.
    wheel().steeringWheelAngle = 0.f;
    Turn(c.from, c.to);
    const float angle = wheel().steeringWheelAngle;
    // The difference of the two comparisons is the sign of the angle: 1, 0 or -1.
    EXPECT_EQ((angle > 0.f) - (angle < 0.f), c.sense) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    wheel().OnWheelReleased();
  }
}

TEST_F(WheelTest, StopsAtFullLockAndSpringsBackInFourteenFrames) {
  // 260 and a quarter turn would make about 350, so the result shows the stop at 270; the other
  // side mirrors it.
  wheel().steeringWheelAngle = 260.f;
  Turn({100, 10}, {10, -100});  // about +90
  EXPECT_EQ(wheel().steeringWheelAngle, 270.f);
  wheel().steeringWheelAngle = -270.f;
  Turn({-100, 10}, {-10, -100});  // about -90 more
  EXPECT_EQ(wheel().steeringWheelAngle, -270.f);

  wheel().OnWheelReleased();
  // Set after the release, so the way back starts from exactly 270. The wheel returns 20 degrees a
  // frame: 13 frames leave 270 - 260 = 10, and the 14th stops at 0 instead of swinging past.
  wheel().steeringWheelAngle = 270.f;
  rig.Frames(13);
  EXPECT_NEAR(wheel().steeringWheelAngle, 10.f, 1e-4f);
  rig.Frames(1);
  EXPECT_EQ(wheel().steeringWheelAngle, 0.f);
  EXPECT_EQ(wheel().input, 0.f);
}

TEST_F(WheelTest, AngleMapsToSteeringInHundredths) {
  struct Case {
    float angle, input;
  };
  // The input is the angle over 270, rounded to hundredths: 1 degree is 0.0037 and becomes 0, 2
  // degrees are 0.0074 and become 0.01.
  for (const Case c : std::vector<Case>{{135.f, 0.5f}, {-135.f, -0.5f}, {270.f, 1.f}, {1.f, 0.f}, {2.f, 0.01f}}) {
    wheel().steeringWheelAngle = c.angle;
    EXPECT_FLOAT_EQ(wheel().GetSteeringWheelInput(), c.input) << c.angle;
  }
}

TEST_F(WheelTest, TwoFingersWorkTheGasAndTheWheelAtOnce) {
  rig.Down(0, kGas);
  rig.Down(1, kWheel + glm::vec2(120, 10));
  rig.Frames(1);
  // The finger walks clockwise in short steps, one frame each, so the wheel adds up several drags.
  for (glm::vec2 p : {glm::vec2(115, -20), glm::vec2(100, -60), glm::vec2(70, -100), glm::vec2(20, -120)}) {
    rig.Move(1, kWheel + p);
    rig.Frames(1);
  }
  rig.Seconds(0.4);
  EXPECT_EQ(rig.player->inputs.gasInput, 1.f);
  EXPECT_TRUE(wheel().isSteeringWheelPressed());
  // The walk covers about 85 degrees, and 85 / 270 is roughly 0.31, clear of the limit checked
  // here.
  EXPECT_GT(rig.player->inputs.steerInput, 0.25f);
  EXPECT_FLOAT_EQ(rig.player->inputs.steerInput, wheel().GetSteeringWheelInput());
  // The wheel image shows the turn: a clockwise rotation on screen.
  EXPECT_LT(wheel().wheelRect->transform().eulerAngles().z, 359.f);
  // Clockwise is negative z, which reads back from 360 downwards: a turn of 85 degrees shows as
  // about 275.
  EXPECT_GT(wheel().wheelRect->transform().eulerAngles().z, 180.f);

  // Letting go of the wheel centres it; the gas finger keeps the throttle down.
  rig.Up(1, kWheel + glm::vec2(20, -120));
  rig.Seconds(0.5);
  EXPECT_FALSE(wheel().isSteeringWheelPressed());
  EXPECT_EQ(rig.player->inputs.steerInput, 0.f);
  EXPECT_EQ(rig.player->inputs.gasInput, 1.f);
}

TEST_F(WheelTest, ATapThatNeverDragsStillLetsGo) {
  // Starts well off centre, so coming back to 0 proves the release was noticed. At 20 degrees a
  // frame that takes 10 frames, within the 20 run below.
  wheel().steeringWheelAngle = 200.f;
  rig.Down(kMousePointerId, kWheel + glm::vec2(100, 0));
  rig.Frames(1);
  EXPECT_TRUE(wheel().isSteeringWheelPressed());
  rig.Up(kMousePointerId, kWheel + glm::vec2(100, 0));
  rig.Frames(20);
  EXPECT_FALSE(wheel().isSteeringWheelPressed());
  EXPECT_EQ(wheel().steeringWheelAngle, 0.f);
}

}  // namespace
}  // namespace kb
