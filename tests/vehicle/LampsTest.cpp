// The bus's lamps and exhaust, driven by its controller's state.
#include <gtest/gtest.h>

#include <string>

#include "kb_testing/BusScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "vehicle/Tolv_Exhaust.h"
#include "vehicle/Tolv_Light.h"

namespace kb::testing {
namespace {

class Lamps : public ::testing::Test {
 protected:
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
  s.Drive(0.f, 0.5f);
  s.Seconds(0.5);
  EXPECT_GT(lamp("Brake Lamp Left").intensity, 0.95f);
  EXPECT_GT(lamp("Brake Lamp Right").intensity, 0.95f);
  const Material* lens = lamp("Brake Lamp Left").gameObject().GetComponent<Tolv_LightEmission>()
                             ->lightRenderer->sharedMaterial();
  EXPECT_TRUE(lens->emissionEnabled());
  EXPECT_GT(lens->GetColor("_EmissionColor").r, 0.9f);
  EXPECT_LT(lens->GetColor("_EmissionColor").g, 0.05f) << "a red lens";

  s.Drive(0.f, 0.f);
  s.car().state.lowBeamHeadLightsOn = true;
  s.Seconds(0.5);
  EXPECT_NEAR(lamp("Brake Lamp Left").intensity, 0.3f, 0.01f) << "tail lamp";
  EXPECT_NEAR(lamp("Head Lamp Left").intensity, 0.6f, 0.01f);
  EXPECT_FLOAT_EQ(lamp("Head Lamp Left").range, 50.f);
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
    if (lit && !wasLit) ++flashes;
    wasLit = lit;
    EXPECT_LT(lamp("Indicator Front Left").intensity, 0.01f) << "the left side stays dark";
    EXPECT_LT(lamp("Indicator Rear Left").intensity, 0.01f);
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
  EXPECT_FLOAT_EQ(s.car().state.indicatorTimer, 0.f);
}

TEST_F(Lamps, ReversingLampsOnlyInReverse) {
  EXPECT_LT(lamp("Reversing Lamp Left").intensity, 0.01f);
  s.car().state.direction = -1;
  s.Seconds(0.3);
  EXPECT_GT(lamp("Reversing Lamp Left").intensity, 0.95f);
}

TEST_F(Lamps, ExhaustPuffsAtIdleSmokesOnTheThrottleAndStopsWithTheEngine) {
  auto& smoke = *s.bus.root->transform().Find("Chassis/Exhaust")->gameObject().GetComponent<ParticleSystem>();
  EXPECT_TRUE(smoke.emission.enabled);
  EXPECT_FLOAT_EQ(smoke.emission.rateOverTime, 5.f);
  s.Drive(1.f);
  s.Seconds(0.5);
  EXPECT_FLOAT_EQ(smoke.emission.rateOverTime, 50.f);
  EXPECT_FLOAT_EQ(smoke.main.startSize, 5.f);
  s.car().KillEngine();
  s.Seconds(0.1);
  EXPECT_FALSE(smoke.emission.enabled);
}

}  // namespace
}  // namespace kb::testing
