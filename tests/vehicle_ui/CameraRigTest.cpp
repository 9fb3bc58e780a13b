/*
 * Drives the camera rig through its public calls, key presses and simulated frames, and checks
 * which view it ends in and how that view behaves. The first part covers the cycle of views, which
 * skips those that are switched off or have no anchor, and the binding to the tagged vehicle. The
 * rest covers the chase view's zoom, its swing when reversing, its impact shake, and the top and
 * orbit views. Each test has its own scene, and the speed set on the sled stays constant, so
 * settled values can be compared closely.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CameraScene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/ui/PointerEvents.h"
#include "vehicle/Tolv_Settings.h"
#include "vehicle_ui/Tolv_CinematicCamera.h"

namespace kb::testing {
namespace {

using Mode = Tolv_Camera::CameraMode;

// A detached rig has no parent and gives an empty string, which is how the table below writes it.
std::string ParentName(Transform& t) { return t.parent() ? t.parent()->gameObject().name() : ""; }

struct CycleCase {
  const char* name;
  bool anchors;       // hood and wheel anchors on the vehicle
  bool sceneCameras;  // roadside and cinematic cameras in the scene
  bool enableRest;  // cinematic, top and orbit views switched on too
  bool disableAll;  // every optional view switched off
  // Runs in step with parents: entry i of both describes the state after press i + 1, so the two
  // lists must have the same length.
  std::vector<Mode> presses;
  std::vector<const char*> parents;  // the rig's parent after each press ("" = detached)
};

class CameraCycle : public ::testing::TestWithParam<CycleCase> {};

TEST_P(CameraCycle, PressesWalkTheViewsInOrderSkippingTheMissingAndTheSwitchedOff) {
  const CycleCase& c = GetParam();
  CameraScene s({.hoodAnchor = c.anchors,
                 .wheelAnchor = c.anchors,
                 .roadside = c.sceneCameras,
                 .cinematic = c.sceneCameras});
  Tolv_Camera& rig = *s.rig;
  if (c.enableRest) rig.useCinematicCameraMode = rig.useTopCameraMode = rig.useOrbitCameraMode = true;
  if (c.disableAll)
    rig.useHoodCameraMode = rig.useWheelCameraMode = rig.useFixedCameraMode = rig.useCinematicCameraMode =
        rig.useTopCameraMode = rig.useOrbitCameraMode = false;
  // The expected lists assume a start in the chase view, so the first press already leads to the
  // view after it.
  ASSERT_EQ(rig.cameraMode, Mode::TPS);
  for (std::size_t i = 0; i < c.presses.size(); ++i) {
    rig.ChangeCamera();
    s.Frames(1);
    EXPECT_EQ(rig.cameraMode, c.presses[i]) << "press " << i + 1;
    EXPECT_EQ(ParentName(s.rigRoot()), c.parents[i]) << "press " << i + 1;
  }
}

// Each list ends on the chase view to show that the cycle closes. Where nothing else is available,
// a press lands on the chase view again, and the second press proves that the cycle does not get
// stuck or run on. "Pivot" in the second row is the cinematic camera's pivot, not the rig's own
// child of that name.
INSTANTIATE_TEST_SUITE_P(
    Views, CameraCycle,
    ::testing::Values(
        CycleCase{"Defaults", true, true, false, false,
                  {Mode::FPS, Mode::WHEEL, Mode::FIXED, Mode::TPS}, {"Hood", "Wheel", "Roadside", ""}},
        CycleCase{"EverythingOn", true, true, true, false,
                  {Mode::FPS, Mode::WHEEL, Mode::FIXED, Mode::CINEMATIC, Mode::TOP, Mode::ORBIT, Mode::TPS},
                  {"Hood", "Wheel", "Roadside", "Pivot", "", "", ""}},
        CycleCase{"NoAnchorsOnTheVehicle", false, true, false, false, {Mode::FIXED, Mode::TPS}, {"Roadside", ""}},
        CycleCase{"DefaultsWithNothingToHandOverTo", false, false, false, false, {Mode::TPS, Mode::TPS}, {"", ""}},
        CycleCase{"EverythingOff", true, true, false, true, {Mode::TPS, Mode::TPS}, {"", ""}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(CameraRig, TheChangeCameraKeyAdvancesTheCycleOncePerPress) {
  CameraScene s;
  const KeyCode key = Tolv_Settings::Instance()->changeCameraKB;
  Input::State().QueueKey(key, true);
  s.Frames(1);
  EXPECT_EQ(s.rig->cameraMode, Mode::FPS);
  s.Frames(5);
  EXPECT_EQ(s.rig->cameraMode, Mode::FPS) << "holding the key is one press";
  // The release gets a frame of its own, so the next key-down counts as a new press and not as the
  // same one still held.
  Input::State().QueueKey(key, false);
  s.Frames(1);
  Input::State().QueueKey(key, true);
  s.Frames(1);
  EXPECT_EQ(s.rig->cameraMode, Mode::WHEEL);
}

TEST(CameraRig, SlowMotionLastsWhileItsKeyIsHeld) {
  CameraScene s;
  const KeyCode key = Tolv_Settings::Instance()->slowMotionKB;
  Input::State().QueueKey(key, true);
  s.Frames(3);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
  Input::State().QueueKey(key, false);
  s.Frames(1);
  EXPECT_FLOAT_EQ(Time::timeScale(), s.rig->normalTimeScale);
}

// Naming a mode sets it outside the cycle and leaves the count at zero. A named mode can still be
// refused: without a hood anchor the hood view falls back to the chase view. The next plain press
// then skips the hood view and lands on the wheel view.
TEST(CameraRig, SettingAModeDirectlyLeavesTheCycleAndACountOfTenRestartsIt) {
  CameraScene s({.hoodAnchor = false});
  s.rig->ChangeCamera(Mode::ORBIT);
  EXPECT_EQ(s.rig->cameraMode, Mode::ORBIT);
  EXPECT_EQ(s.rig->modeSwitchCount, 0);
  s.rig->ChangeCamera(Mode::FPS);
  EXPECT_EQ(s.rig->cameraMode, Mode::TPS) << "no hood anchor to ride on";
  EXPECT_EQ(s.rigRoot().parent(), nullptr);

  // Getting back into a vehicle restarts the cycle in the chase view.
  s.rig->ChangeCamera();
  ASSERT_EQ(s.rig->cameraMode, Mode::WHEEL);
  s.rig->modeSwitchCount = 10;
  s.rig->ChangeCamera();
  EXPECT_EQ(s.rig->cameraMode, Mode::TPS);
  EXPECT_EQ(s.rig->modeSwitchCount, 0);
}

TEST(CameraRig, BindsOnlyToTheObjectTaggedPlayerAndWaitsForOne) {
  CameraScene s;
  GameObject& decoy = s.fx.scene().CreateGameObject("Decoy");
  // The argument does not decide the binding: the decoy carries no "Player" tag, so the rig stays
  // with the sled.
  s.rig->SetPlayerCar(&decoy);
  EXPECT_EQ(s.rig->_playerCar(), s.sled);

  // With no tagged object left the rig has to stay unbound over several frames, then pick up the
  // sled within one frame of its tag coming back.
  s.sled->SetTag("Untagged");
  s.rig->SetPlayerCar(&decoy);
  s.Frames(3);
  EXPECT_EQ(s.rig->_playerCar(), nullptr);
  s.sled->SetTag("Player");
  s.Frames(1);
  EXPECT_EQ(s.rig->_playerCar(), s.sled);
}

struct FovCase {
  float kmh;
  float expected;
};

class ChaseFieldOfView : public ::testing::TestWithParam<FovCase> {};

TEST_P(ChaseFieldOfView, FollowsTheSpeedFiveDegreesAboveTheRange) {
  CameraScene s;
  // Converts km/h to m/s: 150 km/h is about 41.7 m/s.
  s.Move({0.f, 0.f, GetParam().kmh / 3.6f});
  s.Seconds(4.0);
  EXPECT_NEAR(s.rig->targetFieldOfView, GetParam().expected, 0.05f);
  // Four seconds are enough for the camera's actual angle to catch up with its target, so both are
  // held to the same tolerance.
  EXPECT_NEAR(s.rig->viewCamera->fieldOfView, GetParam().expected, 0.05f);
}

// The angle grows evenly from 55 at rest to 65 at 150 km/h, so 75 km/h gives 60. The 220 case
// shows that it stops growing there, and the -150 case that only the size of the speed counts.
INSTANTIATE_TEST_SUITE_P(Speeds, ChaseFieldOfView,
                         ::testing::Values(FovCase{0.f, 55.f}, FovCase{75.f, 60.f}, FovCase{150.f, 65.f},
                                           FovCase{220.f, 65.f}, FovCase{-150.f, 65.f}));

TEST(CameraRig, ReversingPastTenKmhSwingsTheChaseViewToTheFront) {
  // The two speeds lie just on either side of the 10 km/h threshold. At -9 the rig stays
  // TPSDistance behind the sled, and at -11 it settles the same distance in front.
  for (const float kmh : {-9.f, -11.f}) {
    CameraScene s;
    s.Move({0.f, 0.f, kmh / 3.6f});
    s.Seconds(8.0);
    const Transform& sled = s.sled->transform();
    const float ahead = glm::dot(s.rigRoot().position() - sled.position(), sled.forward());
    const float expected = kmh < -10.f ? s.rig->TPSDistance : -s.rig->TPSDistance;
    EXPECT_NEAR(ahead, expected, 0.5f) << kmh << " km/h";
  }
}

// Makes a collision with a single contact at the world origin; only the velocity and the normal
// are meant to matter, and the remaining two contact fields stay null.
Collision Impact(const Vec3& relativeVelocity, const Vec3& normal) {
  Collision hit;
  hit.relativeVelocity = relativeVelocity;
  hit.contacts.push_back({Vec3(0.f), normal, nullptr, nullptr});
  return hit;
}

TEST(CameraRig, AHardImpactShakesThePivotAndTheShakeDiesAway) {
  CameraScene s;
  s.Seconds(0.5);
  Transform& pivot = s.rig->pivot->transform();
  s.rig->Collision(Impact({0.f, 0.f, -20.f}, {0.f, 0.f, 1.f}));
  EXPECT_FLOAT_EQ(s.rig->impactPhase, 4.f);
  s.Frames(1);
  const float kicked = glm::length(pivot.localPosition());
  EXPECT_GT(kicked, 0.05f);

  float phase = s.rig->impactPhase;
  for (int i = 0; i < 60; ++i) {
    s.Frames(1);
    // The phase has to fall in each frame while it is positive. Once it reaches zero or passes
    // below, it may stay put, so the comparison stops there.
    if (phase > 0.f) {
      EXPECT_LT(s.rig->impactPhase, phase);
    }
    phase = s.rig->impactPhase;
  }
  EXPECT_LE(s.rig->impactPhase, 0.f);
  // The pivot is still easing back after the phase has run out, so it gets more time before it
  // must be within one percent of the first kick.
  s.Seconds(1.5);
  EXPECT_LT(glm::length(pivot.localPosition()), 0.01f * kicked);
  // A dot product of 1 with the identity quaternion, written w first, means that no rotation is
  // left.
  EXPECT_NEAR(glm::dot(pivot.localRotation(), Quat(1.f, 0.f, 0.f, 0.f)), 1.f, 1e-4f);
  EXPECT_NEAR(s.rig->targetFieldOfView, 55.f, 0.02f);
}

TEST(CameraRig, GlancingWeakOrNonChaseImpactsLeaveTheViewStill) {
  struct Case {
    const char* what;
    Vec3 velocity;
    bool fromBelow;  // normal along the rig's up axis
    bool inHoodView;
  };
  // Each case changes one thing about a hit that would otherwise shake the view: its direction,
  // its strength or the active view.
  for (const Case& c : {Case{"from below", {0.f, -30.f, -20.f}, true, false},
                        Case{"weak", {0.f, 0.f, -4.f}, false, false},
                        Case{"in the hood view", {0.f, 0.f, -20.f}, false, true}}) {
    CameraScene s;
    s.Seconds(0.5);
    if (c.inHoodView) s.rig->ChangeCamera(Mode::FPS);
    // Taken from the rig after it has settled, so the normal follows the rig's own tilt and not
    // the world's up axis.
    const Vec3 normal = c.fromBelow ? s.rigRoot().up() : Vec3(0.f, 0.f, 1.f);
    s.rig->Collision(Impact(c.velocity, normal));
    // No frame runs after the impact, so an exact zero means that the call itself started no
    // shake, not that one has already faded.
    EXPECT_EQ(s.rig->impactPhase, 0.f) << c.what;
    EXPECT_EQ(s.rig->collisionOffset, Vec3(0.f)) << c.what;
  }
}

TEST(CameraRig, TopViewAtRestAimsAtTheVehicleAtTheSmallestSize) {
  CameraScene s;
  s.sled->transform().SetPosition({10.f, 0.f, 5.f});
  s.rig->ChangeCamera(Mode::TOP);
  s.Seconds(1.0);
  EXPECT_TRUE(s.rig->viewCamera->orthographic);
  EXPECT_FLOAT_EQ(s.rig->viewCamera->orthographicSize, s.rig->minimumOrtSize);
  EXPECT_NEAR(glm::distance(s.rig->topTargetPosition, Vec3(10.f, 0.f, 5.f)), 0.f, 1e-3f);
  EXPECT_NEAR(glm::distance(s.rigRoot().position(), Vec3(10.f, 0.f, 5.f)), 0.f, 1e-3f);

  s.rig->ChangeCamera(Mode::TPS);
  // Read without running a frame: the mode change itself has to switch the projection back.
  EXPECT_FALSE(s.rig->viewCamera->orthographic) << "leaving the top view restores perspective";
}

TEST(CameraRig, OrbitDragsStayWithinThePitchLimits) {
  CameraScene s;
  s.rig->ChangeCamera(Mode::ORBIT);
  // Drags this long go far past both limits. Dragging by -5000 must stop at a pitch of 80, and the
  // opposite drag must come all the way back and stop at -20.
  for (const float dy : {-5000.f, 5000.f}) {
    PointerEventData drag;
    drag.delta = {300.f, dy};
    s.rig->OnDrag(drag);
    s.Frames(1);
    EXPECT_EQ(s.rig->orbitPitch, dy < 0.f ? 80.f : -20.f);
    // Whatever the angles, the rig stays on a sphere of radius TPSDistance around the vehicle.
    EXPECT_NEAR(glm::distance(s.rigRoot().position(), s.sled->transform().position()), s.rig->TPSDistance, 1e-3f);
  }
}

}  // namespace
}  // namespace kb::testing
