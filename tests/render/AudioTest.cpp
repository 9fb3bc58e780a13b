/*
 * Checks sound playback on two backends that need no sound card. The null one keeps play state and
 * time, so a clip can be followed frame by frame; the loopback one mixes into memory, where
 * loudness is measured as a single number. A generated tone is the clip for both. The listener's
 * volume is static and outlives a fixture, so the code that changes it puts it back to 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kb_testing/LogCheck.h"
#include "kb_testing/EngineFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace kb {
namespace {

std::shared_ptr<AudioClip> Tone(float seconds, int frequency = 44100) {
  // 0.5 s at 44100 Hz gives 22050 samples. Tones of 0.5 s and 1 s hold 220 and 440 whole cycles,
  // so a loop joins smoothly.
  std::vector<float> samples(static_cast<std::size_t>(seconds * static_cast<float>(frequency)));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = 0.5f * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) / static_cast<float>(frequency));
  }
  return AudioClip::FromMono("tone", samples, frequency);
}

TEST(Audio, NullBackendKeepsPlayStateAndTime) {
  testing::EngineFixture f;
  f.engine.AddSystem<AudioSystem>(MakeNullAudioBackend());
  AudioSource* source = nullptr;
  f.Load([&](Scene& scene) {
    source = &scene.CreateGameObject("Horn").AddComponent<AudioSource>();
    source->clip = Tone(0.5f);
  });
  f.Frames(1);
  EXPECT_TRUE(source->isPlaying());  // play on awake

  f.Frames(15);
  EXPECT_TRUE(source->isPlaying());
  // One frame before and 15 here make 16 / 60 s, about 0.267 s into the 0.5 s clip.
  EXPECT_NEAR(source->time(), 16.0f / 60.0f, 1e-3f);
  f.Frames(14);  // 30 frames of 1/60 s: the clip is over
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);

  source->loop = true;
  source->Play();
  f.Frames(45);
  EXPECT_TRUE(source->isPlaying());
  // 45 frames are 0.75 s: one full pass of 0.5 s and 0.25 s of the next.
  EXPECT_NEAR(source->time(), 0.25f, 1e-3f);
}

// RMS of the mix of a scene rendered into memory: a listener at the origin and one
// looping 3D tone (full volume within 5 m, quietest from 25 m) `distance` metres ahead.
float LoopbackRms(float distance, float masterVolume) {
  testing::EngineFixture f;
  auto backend = OpenAlBackend::OpenLoopback(44100);
  // A root mean square is never negative, so -1 can mean that loopback is unavailable.
  if (!backend) return -1.0f;
  // Ownership moves to the engine below; this plain pointer stays usable while the fixture lives.
  OpenAlBackend* mixer = backend.get();
  f.engine.AddSystem<AudioSystem>(std::move(backend));
  f.Load([&](Scene& scene) {
    scene.CreateGameObject("Listener").AddComponent<AudioListener>();
    GameObject& engine = scene.CreateGameObject("Engine Sound");
    engine.transform().SetPosition({0.0f, 0.0f, distance});
    auto& s = engine.AddComponent<AudioSource>();
    s.clip = Tone(1.0f);
    s.loop = true;
    s.spatialBlend = 1.0f;
    s.minDistance = 5.0f;
    s.maxDistance = 25.0f;
  });
  AudioListener::SetVolume(masterVolume);
  f.Frames(2);
  const std::vector<float> mix = mixer->Render(4410);
  AudioListener::SetVolume(1.0f);
  double sum = 0.0;
  for (float v : mix) sum += static_cast<double>(v) * v;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(mix.size())));
}

TEST(Audio, LoopbackMixFollowsMasterVolumeAndDistance) {
  const float near = LoopbackRms(5.0f, 1.0f);
  ASSERT_GE(near, 0.0f) << "OpenAL Soft without loopback";
  EXPECT_GT(near, 0.05f);
  EXPECT_EQ(LoopbackRms(5.0f, 0.0f), 0.0f);  // paused game: master volume 0 is silence
  const float far = LoopbackRms(60.0f, 1.0f);  // beyond max distance: at the quietest level
  EXPECT_LT(far, near * 0.5f);
  EXPECT_GT(far, 0.0f);
  // Both distances lie beyond the 25 m limit, so the loudness should agree within 5 %.
  EXPECT_NEAR(LoopbackRms(200.0f, 1.0f), far, far * 0.05f);  // and no quieter further out
}

TEST(Audio, GameSoundsLoadByAssetPathOnce) {
  const auto door = AudioClip::Load("sounds/door_open");
  ASSERT_NE(door, nullptr);
  EXPECT_GT(door->length(), 0.1f);
  // Equality here compares pointers: the second load must hand back the same clip, not an equal
  // copy.
  EXPECT_EQ(AudioClip::Load("sounds/door_open"), door);
}

TEST(Audio, UnreadableWaveIsLoggedNotFatal) {
  kb::testing::ExpectErrors({"Sound file no/such/horn.wav could not be read"});
  Log::Capture log;
  EXPECT_EQ(AudioClip::LoadWav("no/such/horn.wav"), nullptr);
  EXPECT_TRUE(log.Contains("no/such/horn.wav"));
}

}  // namespace
}  // namespace kb
