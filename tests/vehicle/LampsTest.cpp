// The bus's lamps and exhaust, driven by its controller's state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kb_testing/BusScene.h"
#include "kb_testing/SettingsOverride.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "vehicle/Tolv_Exhaust.h"
#include "vehicle/Tolv_Light.h"
#include "vehicle/Tolv_ShadowRotConst.h"

namespace kb::testing {
namespace {

class Lamps : public ::testing::Test {
 protected:
  // The exhaust test depends on this run-up: it expects a running engine at idle straight away.
  void SetUp() override { s.Seconds(2.5); }
  Light& lamp(const std::string& name) {
    Transform* t = s.bus.root->transform().Find("Chassis/Lights/" + name);
    EXPECT_NE(t, nullptr) << name;
    return *t->gameObject().GetComponent<Light>();
  }
  BusScene s;
};

TEST_F(Lamps, BrakeLampsLightWithTheBrakeAndGlowDimlyWithTheLowBeam) {
  EXPECT_LT(lamp("Brake Lamp Left").intensity, 0.01f);
  // Half the brake is already enough to bring the lamps to nearly full intensity; the half second
  // lets the level settle.
  s.Drive(0.f, 0.5f);
  s.Seconds(0.5);
  EXPECT_GT(lamp("Brake Lamp Left").intensity, 0.95f);
  EXPECT_GT(lamp("Brake Lamp Right").intensity, 0.95f);
  const Material* lens = lamp("Brake Lamp Left").gameObject().GetComponent<Tolv_LightEmission>()
                             ->lightRenderer->sharedMaterial();
  EXPECT_TRUE(lens->emissionEnabled());
  EXPECT_GT(lens->GetColor("_EmissionColor").r, 0.9f);
  EXPECT_LT(lens->GetColor("_EmissionColor").g, 0.05f) << "a red lens";

  // With the brake released, the remaining 0.3 comes from the low beam alone.
  s.Drive(0.f, 0.f);
  s.car().state.lowBeamHeadLightsOn = true;
  s.Seconds(0.5);
  EXPECT_NEAR(lamp("Brake Lamp Left").intensity, 0.3f, 0.01f) << "tail lamp";
  EXPECT_NEAR(lamp("Head Lamp Left").intensity, 0.6f, 0.01f);
  EXPECT_FLOAT_EQ(lamp("Head Lamp Left").range, 50.f);
  // The low beam stays on here, so this checks that the high beam takes precedence over it:
  // intensity goes from 0.6 to 1 and range from 50 to 200.
  s.car().state.highBeamHeadLightsOn = true;
  s.Seconds(0.5);
  EXPECT_NEAR(lamp("Head Lamp Left").intensity, 1.f, 0.01f);
  EXPECT_FLOAT_EQ(lamp("Head Lamp Left").range, 200.f);
}

TEST_F(Lamps, IndicatorsBlinkOnAOneSecondCycleOnTheChosenSideWithTheRelayTick) {
  s.car().state.indicatorsOn = IndicatorsOn::Right;
  AudioSource* tick = nullptr;
  int flashes = 0;
  bool wasLit = false;
  for (int frame = 0; frame < 180; ++frame) {  // 3 s
    s.fx.Frames(1);
    const bool lit = lamp("Indicator Front Right").intensity > 0.5f;
    // Only the change from dark to lit is counted, so a flash that lasts many frames counts once.
    // Three seconds of a one-second cycle therefore give 3.
    if (lit && !wasLit) ++flashes;
    wasLit = lit;
    EXPECT_LT(lamp("Indicator Front Left").intensity, 0.01f) << "the left side stays dark";
    EXPECT_LT(lamp("Indicator Rear Left").intensity, 0.01f);
    // The tick's source need not exist before the first flash, so it is looked for in each frame
    // until it turns up. Afterwards the pointer only proves that it was seen and is not
    // dereferenced.
    if (!tick)
      if (Transform* t = s.bus.root->transform().Find("All Audio Sources/Indicator Sound AudioSource"))
        tick = t->gameObject().GetComponent<AudioSource>();
  }
  EXPECT_EQ(flashes, 3);
  ASSERT_NE(tick, nullptr);
  EXPECT_NEAR(lamp("Indicator Rear Right").intensity, lamp("Indicator Front Right").intensity, 0.05f)
      << "all lamps blink in phase";

  s.car().state.indicatorsOn = IndicatorsOn::Off;
  s.Seconds(0.5);
  EXPECT_LT(lamp("Indicator Front Right").intensity, 0.01f);
  // The timer must return to 0 as well, so that nothing of the old cycle is carried into the next
  // use.
  EXPECT_FLOAT_EQ(s.car().state.indicatorTimer, 0.f);
}

TEST_F(Lamps, ReversingLampsOnlyInReverse) {
  EXPECT_LT(lamp("Reversing Lamp Left").intensity, 0.01f);
  // Setting the direction by hand shows that the lamp follows this field, with no need to drive
  // backwards first.
  s.car().state.direction = -1;
  s.Seconds(0.3);
  EXPECT_GT(lamp("Reversing Lamp Left").intensity, 0.95f);
}

TEST_F(Lamps, ExhaustPuffsAtIdleSmokesOnTheThrottleAndStopsWithTheEngine) {
  auto& smoke = *s.bus.root->transform().Find("Chassis/Exhaust")->gameObject().GetComponent<ParticleSystem>();
  EXPECT_TRUE(smoke.emission.enabled);
  EXPECT_FLOAT_EQ(smoke.emission.rateOverTime, 5.f);
  // Full throttle raises the emission rate tenfold, from 5 at idle to 50.
  s.Drive(1.f);
  s.Seconds(0.5);
  EXPECT_FLOAT_EQ(smoke.emission.rateOverTime, 50.f);
  EXPECT_FLOAT_EQ(smoke.main.startSize, 5.f);
  s.car().KillEngine();
  s.Seconds(0.1);
  EXPECT_FALSE(smoke.emission.enabled);
}

// On a slope, turning: the shadow keeps pointing straight down, turned with the heading, and
// takes none of the body's pitch or roll.
TEST(Shadow, PointsDownTurnedWithTheHeadingWhateverTheBodysPitchAndRoll) {
  BusScene s(8.f);
  GameObject& shadow = s.fx.scene().CreateGameObject("Shadow");
  // As a child of the body, the shadow would inherit its pitch and roll if the component did not
  // correct its rotation.
  shadow.transform().SetParent(&s.frame(), false);
  shadow.AddComponent<Tolv_ShadowRotConst>();
  s.Drive(0.6f, 0.f, 1.f);
  s.Seconds(4.0);
  // These two conditions give the test its force. On a level body a fixed local rotation would
  // pass, and on an unturned bus a fixed world rotation would. DeltaAngle takes the shorter way
  // round, so 355 degrees counts as 5 away from zero.
  ASSERT_GT(std::abs(Mathf::DeltaAngle(s.frame().eulerAngles().x, 0.f)), 2.f) << "the body must be pitched";
  ASSERT_GT(std::abs(Mathf::DeltaAngle(s.heading(), 0.f)), 10.f) << "the bus must have turned";
  // The forward axis has unit length, so a y of -1 leaves nothing for x and z: the direction is
  // straight down.
  const Vec3 down = shadow.transform().forward();
  EXPECT_NEAR(down.y, -1.f, 1e-4f);
  // Its top faces where the bus heads, seen from above.
  const Vec3 ahead = s.frame().forward();
  // The body's forward axis is flattened to the horizontal and normalised first, since on a slope
  // its tilt would otherwise keep the dot product below 1.
  EXPECT_NEAR(glm::dot(shadow.transform().up(), glm::normalize(Vec3{ahead.x, 0.f, ahead.z})), 1.f, 1e-4f);
}

// The bus as built: its shadow projector above the roof is held level on a slope.
TEST(Shadow, TheBusCarriesItsShadowAboveTheRoofLookingStraightDown) {
  BusScene s(8.f);
  s.Seconds(0.5);
  Transform* shadow = s.frame().Find("Shadow");
  ASSERT_NE(shadow, nullptr);
  EXPECT_NE(shadow->gameObject().GetComponent<Tolv_ShadowRotConst>(), nullptr);
  EXPECT_NE(shadow->gameObject().GetComponent<Projector>(), nullptr);
  EXPECT_NEAR(shadow->forward().y, -1.f, 1e-4f);
}

// Angles are compared by their shortest difference, so 359.995 and 0 agree within the 0.01 degree
// tolerance.
void ExpectAngles(const Quat& rotation, const Vec3& degrees, const char* what) {
  const Vec3 angles = EulerAngles(rotation);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(Mathf::DeltaAngle(angles[i], degrees[i]), 0.f, 0.01f) << what << " axis " << i;
}

class LampProjectors : public ::testing::Test {
 protected:
  // Both members are already constructed when this body runs, so the settings change after the bus
  // scene is built but before a test steps it. The scene is declared last and so is destroyed
  // first, while the override still exists.
  LampProjectors() {
    settings->useLightProjectorForLightingEffect = true;
    settings->projector = "Tolv_LightProjector";
    settings->projectorIgnoreLayer = 1 << 4;
  }
  Projector& projector(const std::string& lamp) {
    Transform* t = s.bus.root->transform().Find("Chassis/Lights/" + lamp);
    EXPECT_NE(t, nullptr) << lamp;
    auto found = t->gameObject().GetComponentsInChildren<Projector>(true);
    // Exactly one projector is expected on or below each lamp; a second would mean that the lamp
    // had made its pool twice.
    EXPECT_EQ(found.size(), 1u) << lamp;
    return *found.front();
  }
  SettingsOverride settings;
  BusScene s;
};

TEST_F(LampProjectors, EachLampCastsItsOwnTintedPoolTurnedPastItsEndOfTheBus) {
  s.Seconds(0.2);
  Projector& head = projector("Head Lamp Left");
  Projector& brake = projector("Brake Lamp Left");
  Projector& indicator = projector("Indicator Front Right");
  for (Projector* p : {&head, &brake, &indicator}) EXPECT_EQ(p->ignoreLayers, 1 << 4);
  // Materials are compared by identity: a shared one would give two lamps the same tint, even the
  // left and right head lamps.
  EXPECT_NE(head.material, brake.material) << "each lamp tints its own copy";
  EXPECT_NE(head.material, projector("Head Lamp Right").material);
  // The rear lamps sit behind the origin (local z < 0), the front indicators ahead of it.
  ExpectAngles(brake.transform().localRotation(), {20.f, 180.f, 0.f}, "brake lamp");
  ExpectAngles(indicator.transform().localRotation(), {20.f, 0.f, 0.f}, "front indicator");
  ExpectAngles(head.transform().localRotation(), {0.f, 0.f, 0.f}, "head lamp: left as made");
}

// Light range sets the shape of the pool: range 50 gives a far plane of 10 and a 40 degree field
// of view, range 200 gives 40 and 30 degrees. The tint is a fifth of the intensity, so 0.6 becomes
// 0.12 and 1 becomes 0.2.
TEST_F(LampProjectors, ThePoolFollowsTheBeamAndGoesWithTheLight) {
  s.car().state.lowBeamHeadLightsOn = true;
  s.Seconds(1.0);
  Projector& head = projector("Head Lamp Left");
  EXPECT_TRUE(head.enabled());
  EXPECT_FLOAT_EQ(head.farClipPlane, 10.f);  // range 50: the short end
  EXPECT_FLOAT_EQ(head.fieldOfView, 40.f);
  EXPECT_NEAR(head.material->color.r, 0.6f / 5.f, 0.01f);
  s.car().state.highBeamHeadLightsOn = true;
  s.Seconds(1.0);
  EXPECT_FLOAT_EQ(head.farClipPlane, 40.f);  // range 200: the long end
  EXPECT_FLOAT_EQ(head.fieldOfView, 30.f);
  EXPECT_NEAR(head.material->color.r, 1.f / 5.f, 0.01f);

  Transform* lamp = s.bus.root->transform().Find("Chassis/Lights/Head Lamp Left");
  // The high beam is still switched on in the vehicle state, so the projector must be following
  // the Light component itself.
  lamp->gameObject().GetComponent<Light>()->SetEnabled(false);
  s.Seconds(0.1);
  EXPECT_FALSE(head.enabled());
}

}  // namespace
}  // namespace kb::testing
