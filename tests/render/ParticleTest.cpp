#include <gtest/gtest.h>

#include "kb_testing/EngineFixture.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"

namespace kb {
namespace {

ParticleSystem& Exhaust(Scene& scene) {
  auto& smoke = scene.CreateGameObject("Exhaust").AddComponent<ParticleSystem>();
  smoke.main.startLifetime = 1.0f;
  smoke.main.startSpeed = 2.0f;
  smoke.emission.rateOverTime = 50.0f;
  return smoke;
}

TEST(Particles, EmitAtTheirRateAndLiveOutAfterStop) {
  testing::EngineFixture f(0.1f);
  ParticleSystem* smoke = nullptr;
  f.Load([&](Scene& scene) { smoke = &Exhaust(scene); });
  f.Frames(5);  // 0.5 s at 50 per second, each living 1 s
  EXPECT_TRUE(smoke->isPlaying());
  EXPECT_EQ(smoke->particleCount(), 25);

  smoke->emission.enabled = false;  // the engine stopped: no new smoke, the old drifts on
  f.Frames(3);
  EXPECT_EQ(smoke->particleCount(), 25);
  smoke->emission.enabled = true;
  smoke->emission.rateOverTime = 5.0f;  // idle
  f.Frames(10);
  EXPECT_EQ(smoke->particleCount(), 5);

  smoke->Stop();
  EXPECT_FALSE(smoke->isPlaying());
  f.Frames(11);
  EXPECT_EQ(smoke->particleCount(), 0);

  Time::SetTimeScale(0.0f);  // paused: nothing moves or ages
  smoke->Play();
  smoke->Emit(3);
  f.Frames(20);
  EXPECT_EQ(smoke->particleCount(), 3);
  Time::SetTimeScale(1.0f);
}

TEST(Particles, StartValuesAndNonLoopingEnd) {
  testing::EngineFixture f(0.1f);
  ParticleSystem* sparks = nullptr;
  f.Load([&](Scene& scene) {
    sparks = &Exhaust(scene);
    sparks->main.loop = false;
    sparks->main.duration = 0.3f;
    sparks->main.startSize = 0.2f;
    sparks->main.startColor = {1.0f, 0.6f, 0.1f, 1.0f};
    sparks->shape.angle = 0.0f;
    sparks->shape.radius = 0.0f;
    sparks->overLifetime.endAlpha = 1.0f;
  });
  f.Frames(1);
  const Mesh& quads = sparks->BuildMesh({1, 0, 0}, {0, 1, 0});
  ASSERT_EQ(quads.vertexCount(), 4u * 5u);
  EXPECT_FLOAT_EQ(quads.vertices()[2].x - quads.vertices()[0].x, 0.2f);  // start size
  EXPECT_EQ(quads.colors()[0], glm::vec4(1.0f, 0.6f, 0.1f, 1.0f));
  EXPECT_GT(quads.vertices()[0].z, 0.0f);  // flew forward along the object's z
  f.Frames(12);  // 0.3 s of emission, then every spark has lived its second
  EXPECT_FALSE(sparks->isPlaying());
  EXPECT_EQ(sparks->particleCount(), 0);
}

}  // namespace
}  // namespace kb
