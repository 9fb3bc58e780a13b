#include <gtest/gtest.h>

#include "content/BuildList.h"
#include "game_flow/SceneIndex.h"
#include "game_flow/SplashScreen.h"
#include "kb_testing/EngineFixture.h"
#include "platform/services/AdMediation.h"
#include "platform/ui/Image.h"

namespace kb {
namespace {

struct SplashTest : ::testing::Test {
  testing::EngineFixture fx{0.1f};
  void SetUp() override {
    AdMediation::ResetForTests();
    fx.engine.SetBuildList(content::GameScenes());
    fx.engine.LoadSceneNow(kSplashScene);
  }
  Image& overlay() { return *fx.scene().FindObjectOfType<SplashScreen>()->imageFade; }
};

TEST_F(SplashTest, OverlayFadesByHalfPerSecondAndStopsBeforeGoingNegative) {
  std::vector<float> alphas;
  for (int frame = 0; frame < 24; ++frame) {
    fx.Frames(1);
    alphas.push_back(overlay().color.a);
  }
  // 1, 0.95, 0.90 ... as long as the value stays at or above zero.
  for (std::size_t i = 0; i < 20; ++i) EXPECT_NEAR(alphas[i], 1.f - 0.05f * static_cast<float>(i), 1e-4f) << i;
  // Around frame 20 the next step would go below zero (by rounding, 20 steps of 0.05 may
  // just do it): the sequence ends there and the last colour set stays.
  EXPECT_GE(alphas.back(), 0.f);
  EXPECT_LE(alphas.back(), 0.05f + 1e-4f);
  EXPECT_EQ(alphas[21], alphas.back());
  EXPECT_EQ(overlay().color.r, 1.f);
}

TEST_F(SplashTest, ConsentsAndInitialiseOnEveryPass) {
  EXPECT_TRUE(AdMediation::Get().userConsent());
  EXPECT_TRUE(AdMediation::Get().ccpaConsent());
  EXPECT_EQ(AdMediation::Get().initializeCalls(), 1);
  fx.engine.LoadSceneNow(kSplashScene);
  EXPECT_EQ(AdMediation::Get().initializeCalls(), 2);
}

TEST_F(SplashTest, MenuOpensThreeSecondsAfterTheSplashStarts) {
  fx.Frames(30);  // 2.9 s since the first frame's Start
  EXPECT_EQ(fx.scene().name(), kSplashSceneName);
  fx.Frames(1);
  EXPECT_EQ(fx.scene().name(), kMenuSceneName);
}

}  // namespace
}  // namespace kb
