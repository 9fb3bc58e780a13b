// The controller, its wheels and the chassis on the real bus in a scene.
#include <gtest/gtest.h>

#include "kb_testing/LogCheck.h"
#include "kb_testing/BusScene.h"
#include "kb_testing/SettingsOverride.h"
#include "platform/core/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/WheelCollider.h"
#include "vehicle/Tolv_CreateAudioSource.h"
#include "vehicle/Tolv_GroundMaterials.h"
#include "platform/render/ParticleSystem.h"
#include "vehicle/Tolv_Skidmarks.h"
#include "vehicle/Tolv_SuspensionArm.h"
#include "vehicle/Tolv_WheelCollider.h"
#include "platform/render/Camera.h"
#include "vehicle_ui/Tolv_Camera.h"

namespace kb::testing {
namespace {

// The change is queued on the shared input state, and the key counts as held until a second call
// releases it, so frames run between the two calls see it down.
void Hold(KeyCode key, bool down) { Input::State().QueueKey(key, down); }

// With driver=false no scripted driver feeds the controller, so gas and handbrake can reach the
// inputs only through the key path.
TEST(Controller, KeyboardDrivesTheBusForwardAndTheHandbrakeKeyHoldsIt) {
  BusScene s(0.f, /*driver=*/false);
  s.Seconds(2.5);
  Hold(KeyCode::UpArrow, true);
  s.Seconds(3.0);
  EXPECT_GT(s.car().inputs.gasInput, 0.99f);
  EXPECT_GT(s.speed(), 5.f);
  EXPECT_GT(s.frame().position().z, 1.f);
  Hold(KeyCode::UpArrow, false);
  Hold(KeyCode::Space, true);
  s.Seconds(0.1);
  EXPECT_FLOAT_EQ(s.car().inputs.handbrakeInput, 1.f);
  // The handbrake opens the clutch fully, so the engine is cut off from the wheels while the bus
  // is held.
  EXPECT_FLOAT_EQ(s.car().state.clutchInput, 1.f);
}

TEST(Controller, TheHornSoundsTheBussClipWhileHOrTheStickClickIsHeld) {
  BusScene s(0.f, /*driver=*/false);
  s.Seconds(0.5);
  const std::string path = std::string(Tolv_CreateAudioSource::kGroup) + "/Horn Sound AudioSource";
  EXPECT_EQ(s.frame().Find(path), nullptr) << "made when first sounded";
  Hold(KeyCode::H, true);
  s.Seconds(0.2);
  // This one source is watched through key down, key up, pad down and pad gone, so the second
  // sounding must restart it rather than make another.
  Transform* horn = s.frame().Find(path);
  ASSERT_NE(horn, nullptr);
  AudioSource& source = *horn->gameObject().GetComponent<AudioSource>();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NE(source.clip, nullptr);
  Hold(KeyCode::H, false);
  s.Seconds(0.2);
  EXPECT_FALSE(source.isPlaying());

  Gamepad pad;
  pad.buttons[static_cast<std::size_t>(GamepadButton::LeftStick)] = true;
  // H is already released here, so a playing source can only come from the pad. Setting an empty
  // list afterwards takes the pad away, which must count as letting go of the button.
  Input::State().SetGamepads({pad});
  s.Seconds(0.2);
  EXPECT_TRUE(source.isPlaying()) << "the gamepad's stick click";
  Input::State().SetGamepads({});
  s.Seconds(0.2);
  EXPECT_FALSE(source.isPlaying());
}

TEST(Controller, HoldingTheBrakeAtStandstillSelectsReverseThenTheBrakeDrivesBackwards) {
  BusScene s(0.f, /*driver=*/false);
  s.Seconds(2.5);
  Hold(KeyCode::DownArrow, true);
  // The brake axis ramps up past 0.9, then the change takes gearShiftingDelay.
  const double selecting = s.RunWhile([&] { return s.car().state.direction != -1; }, 3.0);
  // RunWhile gives the seconds that passed. The direction flips only when the change completes, so
  // the wait is never shorter than the shifting delay; the extra 0.6 s leaves room for the brake
  // axis to ramp up.
  EXPECT_GE(selecting, s.car().engine.gearShiftingDelay);
  EXPECT_LT(selecting, s.car().engine.gearShiftingDelay + 0.6);
  // Reverse is told by direction -1 alone; the gear index stays at 0, the same as in first gear.
  EXPECT_EQ(s.car().state.currentGear, 0);
  EXPECT_GT(s.car().appliedGas(), 0.9f);  // pedals swapped
  EXPECT_FLOAT_EQ(s.car().appliedBrake(), 0.f);
  s.Seconds(3.0);
  EXPECT_LT(s.frame().position().z, -0.5f) << "reversing";
  Hold(KeyCode::DownArrow, false);
  // The handbrake is used because the brake key would drive the bus further backwards: in
  // automatic reverse the pedals are swapped.
  Hold(KeyCode::Space, true);  // stop, then let go
  s.RunWhile([&] { return s.speed() > 0.2f; }, 5.0);
  Hold(KeyCode::Space, false);
  // The direction may already have flipped while the bus slowed, since first gear is allowed with
  // the brake released and the backward speed under 1 m/s. The loop then ends at once.
  s.RunWhile([&] { return s.car().state.direction == -1; }, 3.0);
  EXPECT_EQ(s.car().state.direction, 1);
  EXPECT_EQ(s.car().state.currentGear, 0);
}

TEST(Controller, TheCabinWheelComesBackToItsAuthoredPoseWithTheSteeringCentred) {
  // The bus's own tilted wheel, and one authored at identity (which once took its first
  // steered pose as its rest).
  for (const bool identity : {false, true}) {
    BusScene s;
    Transform& wheel = s.car().SteeringWheel->transform();
    // The pose has to be replaced before any frame runs, so that the controller meets it as the
    // authored one. The reference on the next line is read after that for the same reason.
    if (identity) wheel.SetLocalRotation(Quat(1.f, 0.f, 0.f, 0.f));
    const Quat authored = wheel.localRotation();
    s.Seconds(2.5);
    s.Drive(0.f, 0.f, 1.f);
    s.Seconds(2.0);
    // The dot of two unit quaternions is the cosine of half the angle between them, so 0.99 stands
    // for a turn of about 16 degrees.
    EXPECT_LT(glm::dot(wheel.localRotation(), authored), 0.99f) << "turned while steering; identity " << identity;
    s.Drive(0.f);
    s.Seconds(3.0);
    // A quaternion and its negative are the same rotation, hence the absolute value. The limit of
    // 0.99999 allows about half a degree of error.
    EXPECT_GT(std::abs(glm::dot(wheel.localRotation(), authored)), 0.99999f) << "identity " << identity;
  }
}

// Each bus announces itself twice, once on being enabled and once before its first frame, so one
// scene raises the count by 2.
TEST(Controller, AnnouncesItselfWhenEnabledAndBeforeItsFirstFrame) {
  int players = 0, ais = 0;
  // The subscriptions come before any scene is built, so that an announcement made during
  // construction is counted too.
  auto player = Tolv_CarControllerV3::OnTolvPlayerSpawned.Subscribe([&](Tolv_CarControllerV3*) { ++players; });
  auto ai = Tolv_CarControllerV3::OnTolvAISpawned.Subscribe([&](Tolv_CarControllerV3*) { ++ais; });
  {
    BusScene s(0.f, /*driver=*/false);
    s.Seconds(0.1);
  }
  EXPECT_EQ(players, 2);
  {
    BusScene s(0.f, /*driver=*/true);
    s.Seconds(0.1);
  }
  EXPECT_EQ(ais, 2);
  // The counters run on across both scenes, so a player count still at 2 shows that the AI bus
  // raised only the AI event.
  EXPECT_EQ(players, 2);
}

TEST(Controller, ABusOnItsRoofIsSetUprightAfterThreeSeconds) {
  BusScene s;
  s.Seconds(1.0);
  // The bus is put down rolled by 180 degrees but heading 30, so the checks can tell the roll,
  // which must go, from the heading, which must stay.
  s.frame().SetPositionAndRotation({0.f, 3.5f, 0.f}, Euler(0.f, 30.f, 180.f));
  s.Seconds(2.5);
  // Only 2.5 of the 3 seconds have passed. DeltaAngle gives the shortest signed angle, so a roll
  // read as 350 would count as 10 and not as overturned.
  EXPECT_GT(std::abs(Mathf::DeltaAngle(0.f, s.frame().eulerAngles().z)), 60.f) << "still waiting";
  s.Seconds(1.0);
  EXPECT_GT(s.frame().up().y, 0.99f);
  EXPECT_NEAR(s.heading(), 30.f, 2.f);
  // The timer must be back at zero, or the next time the bus tips over it would be righted before
  // the full wait.
  EXPECT_FLOAT_EQ(s.car().state.resetTime, 0.f);
}

TEST(Controller, AWheelWithoutAModelSwitchesItselfOffAndTheBusDrivesOn) {
  ExpectErrors({"is missing wheel model. This wheel is disabled"});
  Log::Capture log;
  BusScene s;
  Tolv_WheelCollider& wheel = s.car().RearLeftWheelCollider.get();
  // The model is taken away before the first frame, so the wheel finds it missing when it starts
  // to run.
  wheel.wheelModel = nullptr;
  s.Seconds(2.5);
  EXPECT_FALSE(wheel.enabled());
  EXPECT_TRUE(log.Contains("Rear Left wheel of the City Bus is missing wheel model. This wheel is disabled"));
  s.Drive(1.f);
  s.Seconds(3.0);
  EXPECT_GT(s.speed(), 5.f);
}

// The models are only seen, so they are left alone where nothing draws the frames too.
TEST(Controller, WheelModelsAreLeftAloneAtRestAndWhereNothingDraws) {
  BusScene s;
  s.Seconds(4.0);
  // The rest state has to be reached first, since steering is then shown to end it.
  ASSERT_TRUE(s.car().state.atRest);
  Transform& model = s.car().FrontLeftWheelTransform->transform();
  // Left alone, a model keeps its place in the bus (which carries it).
  const auto moveAside = [&] {
    model.SetPosition({50.f, 50.f, 50.f});
    return model.localPosition();
  };
  // Three situations follow: awake but not drawn, drawn but at rest, and drawn while awake. Only
  // the last may move the model.
  Vec3 aside = moveAside();
  s.Drive(0.3f, 0.f, 0.5f);  // steering wakes it
  s.Seconds(0.5);
  // This rules out rest as the reason why the model stayed put; what remains is that nothing
  // draws.
  ASSERT_FALSE(s.car().state.atRest);
  EXPECT_EQ(model.localPosition(), aside);
  s.fx.DrawFrames();
  s.Drive(0.f, 1.f);
  s.Seconds(4.0);
  ASSERT_TRUE(s.car().state.atRest);
  aside = moveAside();
  s.Seconds(0.2);
  EXPECT_EQ(model.localPosition(), aside);
  s.Drive(0.3f, 0.f, 0.5f);
  s.Seconds(1.0);
  const Tolv_WheelCollider& wheel = s.car().FrontLeftWheelCollider.get();
  // The model was 50 m off on each axis, so being within a metre of its wheel shows that it was
  // really placed again.
  EXPECT_LT(glm::length(model.position() - wheel.transform().position()), 1.f);
  // Turned by the steer angle about up and spun by its rotation about the axle.
  const Quat expected = wheel.transform().rotation() *
                        Euler(wheel.wheelRotation, wheel.wheelCollider().steerAngle(), 0.f);
  EXPECT_GT(std::abs(glm::dot(model.rotation(), expected)), 0.9999f);
  // Without a clear steer angle the rotation check above would also pass for a model that ignores
  // steering.
  EXPECT_GT(std::abs(wheel.wheelCollider().steerAngle()), 5.f);
}

TEST(Controller, EachSurfaceGivesItsGripAndAnUnknownOneTheWheelsOwn) {
  // The expected values are read from the shared table instead of being written out, so retuning a
  // surface does not break the test.
  const Ref<Tolv_GroundMaterials> ground = Tolv_GroundMaterials::Instance();
  const GroundMaterialFrictions& grass = ground->frictions[1];
  const GroundMaterialFrictions& fallback = ground->frictions[0];
  struct Case {
    const char* floor;
    int surface;
    // A negative stiffness marks a floor where the wheel's own original value is expected in place
    // of a table entry.
    float forwardStiffness, damp;
    std::string clip;
  } cases[] = {
      {"Grass", 1, grass.forwardStiffness, grass.damp, grass.groundSound},
      {"Ice", -1, -1.f, fallback.damp, fallback.groundSound},  // not in the table
  };
  for (const Case& c : cases) {
    BusScene s(0.f, true, c.floor);
    s.Seconds(1.0);
    const Tolv_WheelCollider& wheel = s.car().FrontLeftWheelCollider.get();
    EXPECT_EQ(wheel.currentSurface(), c.surface) << c.floor;
    // An unknown floor is a mix: the surface index is -1 and the grip is the wheel's own, while
    // damping and skid sound come from table entry 0.
    const float expected = c.forwardStiffness < 0.f ? wheel.orgForwardStiffness : c.forwardStiffness;
    EXPECT_FLOAT_EQ(wheel.wheelCollider().forwardFriction().stiffness, expected) << c.floor;
    EXPECT_FLOAT_EQ(wheel.wheelCollider().wheelDampingRate(), c.damp) << c.floor;
    EXPECT_EQ(wheel.skidClip, c.clip) << c.floor;
  }
}

TEST(Controller, LockedWheelsLayATrailOfSkidMarks) {
  BusScene s;
  s.fx.DrawFrames();
  s.Seconds(2.5);
  // With the aid on, a sliding wheel has its brake torque released, so the wheels would not stay
  // locked long enough to leave a trail.
  s.car().aids.ABS = false;
  s.car().engine.brakeTorque = 40000.f;  // enough to lock every wheel
  s.Drive(1.f);
  s.RunWhile([&] { return s.speed() < 40.f; }, 40.0);
  s.Drive(0.f, 1.f);
  s.Seconds(1.0);
  // Sliding on asphalt: the road's dust flies; no other surface's effect was ever needed.
  const Tolv_WheelCollider& wheel = s.car().FrontLeftWheelCollider.get();
  ASSERT_TRUE(wheel.wheelParticles[0]);
  EXPECT_TRUE(wheel.wheelParticles[0]->emission.enabled);
  // Effects are made per surface when first needed, so the slots of surfaces not touched are still
  // empty.
  EXPECT_FALSE(wheel.wheelParticles[1] || wheel.wheelParticles[2] || wheel.wheelParticles[3]);
  const Tolv_Skidmarks* marks = s.fx.scene().FindObjectOfType<Tolv_Skidmarks>();
  ASSERT_NE(marks, nullptr);
  EXPECT_GT(marks->markIndex, 20);
  s.Seconds(0.05);
  // Each section of the trail is a quad of two triangles, which takes six indices, so more than 20
  // marks need more than 120.
  EXPECT_GT(marks->mesh().triangles().size(), 20u * 6u);
}

TEST(Controller, APresetIsAppliedWhenTheBusIsCreated) {
  SettingsOverride settings;
  // The preset is read while the bus is being created, so it has to be chosen before the scene is
  // built.
  settings->behaviorType = BehaviorType::Drift;
  Log::Capture log;
  BusScene s;
  s.car().engine._wheelTypeChoise = WheelType::FWD;  // authored wrong for drifting
  s.Seconds(0.1);
  // The bus's own bars are stiffer than the preset asks, so they stay.
  EXPECT_FLOAT_EQ(s.car().aids.antiRollFrontHorizontal, 60000.f);
  EXPECT_FALSE(s.car().aids.ABS);
  EXPECT_FLOAT_EQ(s.car().steering.highspeedsteerAngle, 40.f);
  // The value is read back from the collider, because the preset affects the tyres only once it
  // has reached their friction curve.
  EXPECT_FLOAT_EQ(s.car().FrontLeftWheelCollider->wheelCollider().forwardFriction().extremumSlip, 0.25f);
}

TEST(Controller, TheChassisLeansIntoACornerByAFewDegrees) {
  BusScene s;
  s.Seconds(2.5);
  s.Drive(1.f);
  s.RunWhile([&] { return s.speed() < 30.f; }, 30.0);
  s.Drive(0.4f, 0.f, 1.f);
  s.Seconds(2.0);
  // The local rotation is the lean of the chassis against its own body, without any slope or roll
  // of the bus as a whole.
  const Vec3 lean = EulerAngles(s.car().chassis->transform().localRotation());
  // Euler angles may come back as 358 for a lean of -2; DeltaAngle restores the sign and the
  // absolute value ignores the side.
  const float roll = std::abs(Mathf::DeltaAngle(0.f, lean.z));
  EXPECT_GT(roll, 0.5f);
  EXPECT_LE(roll, 3.01f);
}

TEST(Controller, AJointedChassisHangsFromItsJointAndLeavesCollisionToTheBody) {
  SettingsOverride settings;
  settings->dontUseChassisJoint = false;
  BusScene s;
  s.Seconds(2.5);
  GameObject& chassis = s.car().chassis.get();
  // The joint object sits between bus and chassis, so the parent chain is chassis, joint, bus.
  Transform* joint = chassis.transform().parent();
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(joint->gameObject().name(), "Chassis Joint");
  EXPECT_EQ(joint->parent(), &s.frame());
  // The chassis hangs on a joint and moves on its own, so its colliders must be gone from it and
  // stand as copies under the bus.
  EXPECT_TRUE(chassis.GetComponentsInChildren<Collider>(true).empty());
  const Transform* copies = s.frame().Find("Colliders");
  ASSERT_NE(copies, nullptr);
  const Transform* bumper = copies->Find("Front Bumper");
  ASSERT_NE(bumper, nullptr);
  ASSERT_NE(bumper->gameObject().GetComponent<BoxCollider>(), nullptr);
  // The copy has a new parent, so its world scale is compared to make sure that the bumper kept
  // its size on the way.
  EXPECT_NEAR(glm::length(bumper->lossyScale() - Vec3(2.59f, 0.35f, 0.12f)), 0.f, 1e-4f);
  EXPECT_NEAR(s.frame().position().y, 0.f, 0.02f) << "still on its wheels";
  s.Drive(1.f);
  s.Seconds(3.0);
  EXPECT_GT(s.speed(), 5.f);
}

TEST(Controller, AJointedChassisWithoutAJointTemplateIsAContentFault) {
  ExpectErrors({"no vehicle template called ''"});
  SettingsOverride settings;
  settings->dontUseChassisJoint = false;
  settings->chassisJoint = "";
  Log::Capture log;
  BusScene s;
  s.Seconds(1.0);
  // The fault is logged and does not end the scene, which is why the bus can still be driven
  // below.
  EXPECT_TRUE(log.Contains("no vehicle template called ''"));
  s.Drive(1.f);
  s.Seconds(3.0);
  EXPECT_GT(s.speed(), 5.f) << "the bus drives on with its chassis fixed";
}

TEST(Controller, ASuspensionArmSwingsWithItsWheel) {
  BusScene s;
  s.Seconds(1.0);  // settled on the springs: the arm's rest is the wheel's rest
  GameObject& arm = s.fx.scene().CreateGameObject("Arm", &s.frame());
  auto& swing = arm.AddComponent<Tolv_SuspensionArm>();
  swing.wheelcollider = &s.car().FrontLeftWheelCollider->wheelCollider();
  s.Seconds(0.1);
  // The signed form is needed because an angle of -30 may be read back as 330.
  auto angle = [&] { return Mathf::DeltaAngle(0.f, arm.transform().localEulerAngles().x); };
  EXPECT_NEAR(angle(), -30.f, 0.5f);
  s.frame().SetPosition({0.f, 1.f, 0.f});  // lifted: the wheel drops to full travel
  s.Seconds(0.1);
  const float droop = 0.3f * 0.5f;  // m below its rest, along the travel
  // The arm turns 150 degrees per metre from its rest angle of -30. A droop of 0.15 m gives 22.5
  // degrees, so about -52.5 is expected.
  EXPECT_NEAR(angle(), -droop * 150.f - 30.f, 2.f);
}

TEST(Controller, SwitchingThePlayersBusOffLeavesItsCameraBehind) {
  BusScene s(0.f, /*driver=*/false);
  GameObject& rig = s.fx.scene().CreateGameObject("Camera Rig", &s.frame());
  GameObject& pivot = s.fx.scene().CreateGameObject("Pivot", &rig.transform());
  s.fx.scene().CreateGameObject("View", &pivot.transform()).AddComponent<Camera>();
  // The rig is a child of the bus, so without being detached it would share whatever happens to
  // the bus.
  rig.AddComponent<Tolv_Camera>().pivot = &pivot;
  rig.transform().SetLocalPosition({0.f, 5.f, -15.f});
  s.Seconds(0.5);
  const Vec3 where = rig.transform().position();
  s.car().SetEnabled(false);
  // No frame runs between switching off and this check, so the camera must be detached within the
  // call itself.
  EXPECT_EQ(rig.transform().parent(), nullptr);
  // Losing the parent must not move the rig: its local offset of 5 up and 15 back has to be turned
  // into the same world position.
  EXPECT_NEAR(glm::length(rig.transform().position() - where), 0.f, 1e-4f);
}

}  // namespace
}  // namespace kb::testing
