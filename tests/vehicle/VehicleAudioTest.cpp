// The bus's sounds: engine layers, one-shots, reversing alarm, tyre squeal, turbo and nitrous,
// heard through the null audio backend.
#include <gtest/gtest.h>

#include <cmath>

#include "kb_testing/BusScene.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "vehicle/Tolv_CreateAudioSource.h"
#include "vehicle/Tolv_WheelCollider.h"
#include "vehicle/VehicleAudio.h"
#include "vehicle/WheelSkidSound.h"

namespace kb::testing {
namespace {

// One second of constant samples; the tests look at which clip plays, not at what it sounds like.
std::shared_ptr<AudioClip> Tone(const char* name) {
  return AudioClip::FromMono(name, std::vector<float>(22050, 0.1f), 22050);
}

TEST(EngineLayers, PitchAndVolumesAtIdleMidAndRedLine) {
  // Pitch rises linearly with engine speed: 1000 rpm gives 0.75 + 1000 / 7000 = 0.893, and 9000
  // rpm is held at the 1.75 of the red line.
  const EngineSoundTuning sound;  // pitch 0.75..1.75 over 0..7000 rpm, volume 0.05..0.85
  struct Case {
    float rpm, gas, idleNow;
    float pitch, on, off, idle;
  } cases[] = {
      {1000.f, 0.f, 0.85f, 0.893f, 0.05f, 0.15f, 0.607f},  // idle: the idle layer leads
      {3500.f, 0.5f, 0.f, 1.25f, 0.5f, 0.5f, 0.f},         // mid: pulling and coasting share
      {7000.f, 1.f, 0.f, 1.75f, 0.85f, 0.05f, 0.f},        // red line: all pull, capped
      {9000.f, 1.f, 0.f, 1.75f, 0.85f, 0.05f, 0.f},        // past it the pitch holds
  };
  for (const Case& c : cases) {
    const EngineLayerTargets t = EngineLayers(sound, 7000.f, c.rpm, c.gas, c.idleNow);
    EXPECT_NEAR(t.pitch, c.pitch, 1e-3f) << c.rpm;
    EXPECT_NEAR(t.onVolume, c.on, 1e-3f) << c.rpm;
    EXPECT_NEAR(t.offVolume, c.off, 1e-3f) << c.rpm;
    EXPECT_NEAR(t.idleVolume, c.idle, 1e-3f) << c.rpm;
  }
}

TEST(EngineLayers, ThrottleCrossfadesFromCoastingToPulling) {
  const EngineSoundTuning sound;
  // Both starting values lie outside the range of volumes, so the first step passes whatever it
  // returns.
  float lastOn = -1.f, lastOff = 2.f;
  for (int tenth = 0; tenth <= 10; ++tenth) {
    const float gas = static_cast<float>(tenth) / 10.f;
    const EngineLayerTargets t = EngineLayers(sound, 7000.f, 5000.f, gas, 0.f);
    EXPECT_GE(t.onVolume, lastOn);
    EXPECT_LE(t.offVolume, lastOff);
    EXPECT_LE(std::max(t.onVolume, t.offVolume), sound.maxEngineSoundVolume);
    lastOn = t.onVolume;
    lastOff = t.offVolume;
  }
  EXPECT_FLOAT_EQ(lastOn, sound.maxEngineSoundVolume);
  EXPECT_FLOAT_EQ(lastOff, sound.minEngineSoundVolume);
}

TEST(VehicleSounds, StarterPlaysFirstThenTheEngineLayersTakeOver) {
  BusScene s;
  s.Seconds(0.5);
  // The source destroys itself after playing, so it is fetched as a pointer that may be null.
  AudioSource* starter = s.car().audio.engineStartSound.getOrNull();
  ASSERT_NE(starter, nullptr);
  EXPECT_TRUE(starter->isPlaying());
  EXPECT_EQ(starter->transform().parent()->gameObject().name(), Tolv_CreateAudioSource::kGroup);
  EXPECT_FALSE(s.car().audio.engineSoundIdle->isPlaying()) << "no engine note while cranking";

  s.Seconds(1.0);
  AudioSource& idle = s.car().audio.engineSoundIdle.get();
  EXPECT_TRUE(idle.isPlaying());
  EXPECT_GT(idle.volume, s.car().audio.engineSoundOn->volume) << "at idle the idle layer leads";
  EXPECT_GT(idle.pitch, 0.5f);

  // This brings the run to 3.1 s, past the end of the clip.
  s.Seconds(1.6);  // the start clip is 2.8 s long
  EXPECT_FALSE(s.car().audio.engineStartSound) << "the one-shot removes itself";
}

// The length of the step decides the outcome. One stopped step of 0.02 s takes the pitch to 0 and
// ends playback, whereas fifty of 0.01 s leave the idle layer playing at a pitch of 0.5.
TEST(VehicleSounds, StoppedEngineFallsSilentAtOnceWithTheDefaultStepButNotWithAShorterOne) {
  BusScene s;
  s.Seconds(2.5);
  VehicleAudio& audio = s.car().audio;
  const EngineSoundTuning sound;
  VehicleState stopped;
  stopped.engineRunning = false;
  audio.ApplyEngineSound(sound, 2600.f, stopped, 0.f, 0.02f);
  for (AudioSource* layer : {&audio.engineSoundOn.get(), &audio.engineSoundOff.get(), &audio.engineSoundIdle.get()}) {
    EXPECT_FALSE(layer->isPlaying());
    EXPECT_FLOAT_EQ(layer->pitch, 0.f);
  }

  VehicleState running;
  running.engineRunning = true;
  // A running step starts the layers again after the silence above, so that the shorter steps have
  // something to fade.
  audio.ApplyEngineSound(sound, 2600.f, running, 0.f, 0.02f);
  for (int i = 0; i < 50; ++i) audio.ApplyEngineSound(sound, 2600.f, stopped, 0.f, 0.01f);
  EXPECT_NEAR(audio.engineSoundIdle->pitch, 0.5f, 1e-3f);
  EXPECT_TRUE(audio.engineSoundIdle->isPlaying());
}

TEST(VehicleSounds, ReversingAlarmOnlyInReverseAndTheMixStaysUnderItsCaps) {
  BusScene s(0.f, /*driver=*/false);
  s.Seconds(2.5);
  VehicleAudio& audio = s.car().audio;
  EXPECT_FALSE(audio.reversingSound->isPlaying());
  Input::State().QueueKey(KeyCode::DownArrow, true);
  s.RunWhile([&] { return s.car().state.direction != -1; }, 3.0);
  s.Seconds(3.0);
  // RunWhile also ends at its time limit, so this makes sure that reverse was really engaged
  // before the alarm is judged.
  ASSERT_EQ(s.car().state.direction, -1);
  EXPECT_TRUE(audio.reversingSound->isPlaying());
  // The alarm's volume grows with speed: 12 km/h would give 0.2.
  EXPECT_NEAR(audio.reversingSound->volume, s.car().state.speed / 60.f, 0.01f);
  Input::State().QueueKey(KeyCode::DownArrow, false);
  // Space is the handbrake. The bus must first come nearly to rest, and then the direction must
  // leave reverse, before the alarm is expected to stop.
  Input::State().QueueKey(KeyCode::Space, true);
  s.RunWhile([&] { return s.speed() > 0.2f; }, 5.0);
  Input::State().QueueKey(KeyCode::Space, false);
  s.RunWhile([&] { return s.car().state.direction == -1; }, 3.0);
  s.Seconds(0.1);
  EXPECT_FALSE(audio.reversingSound->isPlaying());

  // Pulling away through the gears: every sound keeps within the bus's caps.
  Input::State().QueueKey(KeyCode::UpArrow, true);
  const Tolv_Settings& settings = s.car().settings();
  bool shifted = false;
  // The condition doubles as a check on each step, until second gear is reached or 20 s have
  // passed. The shift sound is a one-shot and must be caught while it exists, so the flag records
  // that it was seen at all.
  s.RunWhile(
      [&] {
        if (AudioSource* shift = audio.gearShiftingSound.getOrNull()) {
          shifted = true;
          EXPECT_FLOAT_EQ(shift->volume, settings.maxGearShiftingSoundVolume);
        }
        EXPECT_LE(audio.engineSoundOn->volume, s.car().sound.maxEngineSoundVolume);
        EXPECT_LE(audio.engineSoundOff->volume, s.car().sound.maxEngineSoundVolume);
        EXPECT_LE(audio.windSound->volume, settings.maxWindSoundVolume);
        return s.car().state.currentGear < 1;
      },
      20.0);
  EXPECT_TRUE(shifted);
  s.Seconds(0.3);
  EXPECT_GT(audio.engineSoundOn->volume, audio.engineSoundOff->volume) << "pulling on full throttle";
  Input::State().QueueKey(KeyCode::UpArrow, false);
}

class SkidSound : public ::testing::Test {
 protected:
  void SetUp() override {
    fx.Load([&](Scene& scene) { source = &scene.CreateGameObject("Skid").AddComponent<AudioSource>(); });
    source->loop = true;
    source->volume = 0.f;
  }
  void Steps(int n, const std::shared_ptr<AudioClip>& clip, float slip, float bodySpeed = 10.f) {
    // The 0.25 is the slip threshold and 0.02 the step in seconds, so 200 steps cover 4 s, enough
    // for the volume to settle.
    for (int i = 0; i < n; ++i) SkidSoundStep(*source, clip, {slip, 0.25f, bodySpeed, 0.02f});
  }
  EngineFixture fx;
  AudioSource* source = nullptr;
  std::shared_ptr<AudioClip> asphalt = Tone("asphalt"), grass = Tone("grass");
};

TEST_F(SkidSound, VolumeFollowsTheSlipPastTheThresholdAndDiesAwayBelowIt) {
  Steps(200, asphalt, 0.5f);
  EXPECT_TRUE(source->isPlaying());
  // The volume settles at the slip beyond the threshold: 0.5 - 0.25 = 0.25. A slip of 1.5 would
  // give 1.25 and is capped at 1.
  EXPECT_NEAR(source->volume, 0.25f, 0.01f);
  EXPECT_NEAR(source->pitch, Mathf::Lerp(1.f, 0.8f, source->volume), 1e-4f);
  Steps(200, asphalt, 1.5f);
  EXPECT_NEAR(source->volume, 1.f, 0.01f) << "capped at full";
  Steps(10, asphalt, 1.5f, /*bodySpeed=*/0.5f);
  EXPECT_LT(source->volume, 0.95f) << "a wheel spinning on the spot fades";
  Steps(200, asphalt, 0.1f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(SkidSound, TakesTheSkidClipOfTheSurfaceUnderTheWheel) {
  Steps(5, asphalt, 0.6f);
  EXPECT_EQ(source->clip, asphalt);
  // A single step is enough to change the clip, and the sound goes on playing.
  Steps(1, grass, 0.6f);
  EXPECT_EQ(source->clip, grass);
  EXPECT_TRUE(source->isPlaying());
}

TEST(SkidSoundOnTheBus, AllWheelsShareOneSourceUnderTheVehiclesSounds) {
  BusScene s;
  s.Seconds(2.5);
  std::vector<Tolv_WheelCollider*> wheels;
  for (const Ref<Tolv_WheelCollider>& wheel : s.car().allWheelColliders) wheels.push_back(&wheel.get());
  AudioSource* shared = wheels.front()->skidSound.getOrNull();
  ASSERT_NE(shared, nullptr);
  // The same pointer is required on each wheel; separate sources with equal settings would not do.
  for (Tolv_WheelCollider* wheel : wheels) EXPECT_EQ(wheel->skidSound.getOrNull(), shared);
  EXPECT_EQ(s.bus.root->transform().Find("All Audio Sources/Skid Sound AudioSource"), &shared->transform());
}

TEST(Nitrous, AFullTankLastsAboutFourSecondsAndRefillsThreeSecondsAfterRelease) {
  const NitrousTuning nitrous;
  VehicleState state;
  const float dt = 0.02f;
  // NitrousStep returns whether boost was given, so the loop adds up boosting time until the tank
  // first refuses.
  double boosting = 0.0;
  while (NitrousStep(nitrous, state, 2.5f, 1.f, dt)) boosting += dt;
  EXPECT_NEAR(boosting, 3.8, 0.05);
  EXPECT_LE(state.NoS, 5.f);
  EXPECT_FALSE(NitrousStep(nitrous, state, 2.5f, 1.f, dt)) << "an empty tank gives no boost";

  const float empty = state.NoS;
  // These 140 steps make 2.8 s, just inside the three-second rest. The 20 that follow reach 3.2 s,
  // by which time refilling has begun.
  for (int i = 0; i < 140; ++i) NitrousStep(nitrous, state, 1.f, 1.f, dt);
  EXPECT_FLOAT_EQ(state.NoS, empty) << "resting";
  for (int i = 0; i < 20; ++i) NitrousStep(nitrous, state, 1.f, 1.f, dt);
  EXPECT_GT(state.NoS, empty) << "refilling";
  EXPECT_FALSE(NitrousStep(nitrous, state, 2.5f, 0.5f, dt)) << "needs the throttle down";
}

TEST(Turbo, PressureBuildsWithThrottleAndRevsAndBleedsOffWhenLifting) {
  // The pressure is fed back into each call, since TurboBoostStep is handed the previous value.
  // Each loop covers 2 s: enough to reach the cap of 30, then enough to lose nearly all of it with
  // the throttle closed.
  float boost = 0.f;
  for (int i = 0; i < 100; ++i) boost = TurboBoostStep(boost, 1.f, 6000.f, 7000.f, 0.02f);
  EXPECT_NEAR(boost, 30.f, 0.01f) << "capped";
  for (int i = 0; i < 100; ++i) boost = TurboBoostStep(boost, 0.f, 3500.f, 7000.f, 0.02f);
  EXPECT_LT(boost, 0.1f);
}

}  // namespace
}  // namespace kb::testing
