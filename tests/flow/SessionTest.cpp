/*
 * Plays whole levels in the simulated engine and checks how they are set up, paused, failed,
 * restarted and left. Most tests load a level, act through buttons or GamePlayManager, then
 * advance time to either side of a delay to pin down when a step happens. Pending delays, the time
 * scale, the volume and the static values of Timer and MenuManager are shared state that each way
 * out of a level has to leave in order. The last test visits every level's start in turn.
 */
#include <gtest/gtest.h>

#include <functional>

#include "kb_testing/FlowFixture.h"
#include "game_flow/GamePlayManager.h"
#include "game_flow/LevelProgress.h"
#include "game_flow/LevelResult.h"
#include "game_flow/PauseShortcuts.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Text.h"

namespace kb {
namespace {

// Within this namespace the fixture's name hides the session object of the same name. The tests
// reach that object's values through Timer, PassengersController and levelResult instead. The
// accessors search the current scene on every call, so a reference taken from one should not be
// kept across a level load.
struct Session : testing::FlowFixture {
  GamePlayManager& manager() { return Find<GamePlayManager>(); }
  Timer& timer() { return Find<Timer>(); }
  GameObject& bus() { return *fx.scene().FindWithTag("Player"); }
  std::string readout() { return timer().Timetxt->text; }
};

// One row of the set-up table. Level counts from 1; the two map flags are separate because level
// 10 shows both maps at once.
struct LevelSetUp {
  int level;
  bool city, offroad, citySky;
};

struct SessionSetUp : Session, ::testing::WithParamInterface<LevelSetUp> {};

TEST_P(SessionSetUp, ShowsTheLevelsMapSkyAndRootWithTheBusOnTheRootsPose) {
  const LevelSetUp& c = GetParam();
  LoadLevel(c.level);
  GamePlayManager& m = manager();
  EXPECT_EQ(m.city->activeSelf(), c.city);
  EXPECT_EQ(m.offRoad->activeSelf(), c.offroad);
  // Compares the shared material itself, so a look-alike copy of the sky would not pass.
  EXPECT_EQ(RenderSettings::skybox(), (c.citySky ? m.skyboxCity : m.skyboxOffroad).shared());
  ASSERT_EQ(m.levels.size(), 20u);
  // Root i belongs to level i + 1. Checking every root also catches one left on beside the right
  // one.
  for (std::size_t i = 0; i < m.levels.size(); ++i)
    EXPECT_EQ(m.levels[i]->activeSelf(), static_cast<int>(i) == c.level - 1) << "root " << i;

  // Exactly the root's pose, whatever the bus was built with (a fresh run's first frame is
  // shorter than a physics step, so nothing has moved it yet).
  const Transform& root = m.levels[static_cast<std::size_t>(c.level - 1)]->transform();
  EXPECT_EQ(bus().transform().position(), root.position());
  EXPECT_EQ(bus().transform().rotation(), root.rotation());
  EXPECT_EQ(m.player.getOrNull(), &bus());

  // And the physics body went with it: the bus settles there instead of where it was built.
  fx.Seconds(1.0);
  EXPECT_LT(glm::distance(bus().transform().position(), root.position()), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Levels, SessionSetUp,
                         ::testing::Values(LevelSetUp{1, true, false, true}, LevelSetUp{9, true, false, true},
                                           LevelSetUp{10, true, true, true},  // both maps, city sky
                                           LevelSetUp{11, false, true, false}, LevelSetUp{20, false, true, false}),
                         [](const auto& param) { return "Level" + std::to_string(param.param.level); });

TEST_F(Session, PauseSilencesAtOnceFreezesHalfASecondLaterAndResumeRestoresBoth) {
  LoadLevel(1);
  fx.Seconds(2.0);
  Click("PauseButton");
  EXPECT_EQ(AudioListener::volume(), 0.f);
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_TRUE(Object("PausePanel").activeInHierarchy());
  // The freeze is due 0.5 s after the click. The two waits end at 0.4 s and 0.6 s, one on each
  // side of it.
  fx.Seconds(0.4);
  EXPECT_EQ(Time::timeScale(), 1.f);
  fx.Seconds(0.2);
  EXPECT_EQ(Time::timeScale(), 0.f);

  const std::string frozen = readout();
  // The fixture's seconds are real frames, so 30 s go by even though game time stands still.
  fx.Seconds(30.0);
  EXPECT_EQ(readout(), frozen) << "the countdown stands still while paused";

  Click("ResumeButton");
  EXPECT_EQ(AudioListener::volume(), 1.f);
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_FALSE(Object("PausePanel").activeInHierarchy());
  EXPECT_TRUE(manager().gameplayPanel->activeInHierarchy());
  fx.Seconds(1.0);
  // Compares the text with the timer's own remaining seconds rather than a fixed time, so the test
  // does not depend on where within a second the pause fell.
  EXPECT_EQ(readout(), Timer::FormatTimeLeft(timer().remainingTime)) << "and runs on from there";
  EXPECT_NE(readout(), frozen);
}

TEST_F(Session, EscapePausesAndResumesAndLosingTheWindowPauses) {
  LoadLevel(4);
  // Press and release each get a frame of their own. Without the release the second call would
  // find the key still held and count as no new press.
  auto escape = [&] {
    Input::State().QueueKey(KeyCode::Escape, true);
    fx.Frames(1);
    Input::State().QueueKey(KeyCode::Escape, false);
    fx.Frames(1);
  };
  escape();
  EXPECT_TRUE(Object("PausePanel").activeSelf());
  EXPECT_EQ(AudioListener::volume(), 0.f);
  // Runs past the delayed freeze, so that resuming has a stopped clock to restore.
  fx.Seconds(1.0);
  ASSERT_EQ(Time::timeScale(), 0.f);
  escape();
  EXPECT_FALSE(Object("PausePanel").activeSelf());
  EXPECT_TRUE(manager().gameplayPanel->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.f);

  Input::State().SetFocused(false);
  fx.Frames(1);
  EXPECT_TRUE(Object("PausePanel").activeSelf());
  fx.Seconds(1.0);
  EXPECT_EQ(Time::timeScale(), 0.f);
  Input::State().SetFocused(true);
  fx.Frames(1);
  EXPECT_TRUE(Object("PausePanel").activeSelf()) << "coming back waits for the player to resume";

  // With a panel of the level's end on screen, Escape has nothing to press.
  Click("HomeButton");
  LoadLevel(4);
  // Sets up the end-of-level screen by hand, which avoids the fail sequence and its muted sound.
  // The volume check below can then only fail because of Escape.
  manager().gameplayPanel->SetActive(false);
  manager().failPanel->SetActive(true);
  escape();
  EXPECT_FALSE(Object("PausePanel").activeSelf());
  EXPECT_EQ(AudioListener::volume(), 1.f);
}

// Pause leaves a freeze pending for half a second. If it survived the next operation, it would
// stop time in a level already resumed or in a scene loaded since.
TEST_F(Session, AnyWayOnBeforeTheFreezeCancelsIt) {
  struct Case {
    const char* name;
    void (GamePlayManager::*operation)();
    int sceneAfter;
  } cases[] = {
      {"Resume", &GamePlayManager::Resume, kGameplayScene},
      {"Restart", &GamePlayManager::Restart, kGameplayScene},
      {"Next", &GamePlayManager::Next, kSplashScene},
      {"Home", &GamePlayManager::Home, kSplashScene},
  };
  for (const Case& c : cases) {
    LoadLevel(3);
    manager().Pause();
    fx.Seconds(0.2);
    (manager().*c.operation)();
    // 0.2 s and 0.6 s make 0.8 s since the pause, beyond the 0.5 s at which the freeze would have
    // come.
    fx.Seconds(0.6);  // past the moment the freeze was due
    EXPECT_EQ(Time::timeScale(), 1.f) << c.name;
    // Now 1.2 s after the operation, which is long enough for Next and Home to finish their
    // one-second wait and change the scene.
    fx.Seconds(0.6);
    EXPECT_EQ(fx.scene().buildIndex(), c.sceneAfter) << c.name;
  }
}

// Level 10 is the last that returns to the city panel, while 14 returns to the off-road one. Home
// goes to the main panel whichever level was played.
TEST_F(Session, NextAndHomeWhilePausedLeaveASecondLaterForTheRightMenuPanel) {
  struct Case {
    int level;
    void (GamePlayManager::*operation)();
    const char* menuPanel;
  } cases[] = {
      {3, &GamePlayManager::Next, "CityPanel"},
      {10, &GamePlayManager::Next, "CityPanel"},
      {14, &GamePlayManager::Next, "OffroadPanel"},
      {14, &GamePlayManager::Home, "MainMenuPanel"},
  };
  for (const Case& c : cases) {
    LoadLevel(c.level);
    manager().Pause();
    fx.Seconds(1.0);
    ASSERT_EQ(Time::timeScale(), 0.f);
    (manager().*c.operation)();
    // The waits end at 0.9 s and 1.1 s after the operation, on either side of the one-second
    // delay. That delay has to run out even though time was frozen when the operation was called.
    fx.Seconds(0.9);
    EXPECT_EQ(fx.scene().buildIndex(), kGameplayScene) << "level " << c.level;
    fx.Seconds(0.2);
    EXPECT_EQ(fx.scene().buildIndex(), kSplashScene) << "level " << c.level;
    // These two values outlive the scene, so leftovers would reach the next level's timer.
    EXPECT_EQ(Timer::GameOverChecker, Timer::kNothingPending);
    EXPECT_FALSE(Timer::stop);

    LoadMenu();  // the splash's hand-over
    EXPECT_TRUE(Object(c.menuPanel).activeSelf()) << "level " << c.level;
  }
}

TEST_F(Session, RestartAfterACompletedLevelStartsAFreshCountdown) {
  LoadLevel(1);
  fx.Seconds(5.0);
  CompleteLevel();
  fx.Seconds(2.0);
  // Completion leaves the remaining time below zero. This is the stale state that the restart must
  // not carry over.
  ASSERT_LT(timer().remainingTime, 0);

  EXPECT_EQ(levelResult, LevelResult::Completed);

  Click("PauseButton");
  Click("RestartButton");
  EXPECT_EQ(Timer::GameOverChecker, Timer::kNothingPending);
  EXPECT_FALSE(Timer::stop);
  // The first readout comes 0.25 s into the level, so 0.3 s is just enough to see 01:30. After 2.3
  // s the readouts of 1.25 s and 2.25 s have followed, which gives 01:28.
  fx.Seconds(0.3);
  EXPECT_EQ(levelResult, LevelResult::Running);
  EXPECT_EQ(readout(), "01:30");
  fx.Seconds(2.0);
  EXPECT_EQ(readout(), "01:28");
}

TEST_F(Session, MusicTogglePlaysStopsPlaysWhateverTheSoundFlagWas) {
  PassengersController::sound = false;
  LoadLevel(2);
  AudioSource& music = manager().gamePlayMusic.get();
  const bool expected[] = {true, false, true};
  for (bool playing : expected) {
    // Whatever the flag was before, each click must leave it equal to whether the music is
    // playing.
    Click("MusicButton");
    EXPECT_EQ(music.isPlaying(), playing);
    EXPECT_EQ(PassengersController::sound, playing);
  }
}

TEST_F(Session, DrivingIntoTheFailVolumeFailsTheLevelAndTheCountdownRunsOn) {
  LoadLevel(1);
  fx.Seconds(1.0);
  // The manager's own object is the fail volume, so moving the bus to its position makes the bus
  // enter the trigger.
  const Vec3 volume = manager().transform().position();
  bus().transform().SetPosition(volume);
  fx.Seconds(1.4);
  EXPECT_FALSE(manager().failPanel->activeSelf()) << "the fail panel waits 1.5 s";
  fx.Seconds(0.2);
  EXPECT_TRUE(manager().failPanel->activeSelf());
  EXPECT_FALSE(manager().gameplayPanel->activeSelf());
  EXPECT_EQ(levelResult, LevelResult::Failed);
  EXPECT_EQ(AudioListener::volume(), 0.f);
  EXPECT_TRUE(bus().GetComponent<Rigidbody>()->isKinematic());
  EXPECT_FALSE(bus().GetComponent<BoxCollider>()->enabled());
  EXPECT_EQ(AdMediation::Get().rewardedVideoRequests(), 0);
  // About 2.1 s after the entry: the panel came at 1.5 s and the request follows roughly half a
  // second behind it.
  fx.Seconds(0.5);
  EXPECT_EQ(AdMediation::Get().rewardedVideoRequests(), 1) << "the last step asks for a rewarded video";
  // Failing does not go through the timer's handshake, and the stop flag stays off. That is why
  // the countdown is still running below.
  EXPECT_EQ(Timer::GameOverChecker, Timer::kNothingPending);
  EXPECT_FALSE(Timer::stop);

  // Time keeps running out behind the fail panel.
  ASSERT_TRUE(RunUntil([&] { return timer().gameOverPanel->activeSelf(); }, 95.0));
  fx.Seconds(1.1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
  EXPECT_EQ(levelResult, LevelResult::Failed) << "the run report keeps the first way the level ended";
}

// Entries at 0 s and 0.5 s bring the panel up at 1.5 s and 2.0 s. The test hides it by hand after
// the first, at 1.6 s, and finds it shown again at 2.1 s. The manager keeps no record that would
// merge the two entries.
TEST_F(Session, EveryPlayerEntryStartsItsOwnFailSequence) {
  LoadLevel(1);
  Collider& busBody = *bus().GetComponent<BoxCollider>();
  GameObject& other = fx.scene().CreateGameObject("Stranger");
  Collider& stranger = other.AddComponent<BoxCollider>();

  manager().OnTriggerEnter(stranger);
  manager().OnTriggerEnter(busBody);
  fx.Seconds(0.5);
  manager().OnTriggerEnter(busBody);
  fx.Seconds(1.1);
  ASSERT_TRUE(manager().failPanel->activeSelf()) << "the first entry";
  manager().failPanel->SetActive(false);
  fx.Seconds(0.5);
  EXPECT_TRUE(manager().failPanel->activeSelf()) << "the second entry, half a second later";
  manager().failPanel->SetActive(false);
  // Both sequences are over by now, so a panel shown again could only come from some further one.
  fx.Seconds(2.0);
  EXPECT_FALSE(manager().failPanel->activeSelf()) << "nothing for the stranger";
}

}  // namespace
}  // namespace kb

namespace kb {
namespace {

TEST_F(Session, EveryLevelStartsOnOpenRoadAndTheBusSettlesThere) {
  for (int level = 1; level <= 20; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    LoadLevel(level);
    // Keeps a copy of the position before any physics has run, for comparison once the bus has
    // settled.
    const Vec3 start = bus().transform().position();
    for (Collider* near : Physics::OverlapSphere(start + Vec3(0.f, 1.5f, 0.f), 7.f))
      EXPECT_NE(near->gameObject().name(), "Building") << "a building stands on the start";
    fx.Seconds(1.0);
    EXPECT_LT(glm::distance(bus().transform().position(), start), 0.5f);
    // The height of a unit up vector is the cosine of the tilt, so 0.99 allows about 8 degrees.
    EXPECT_GT(bus().transform().up().y, 0.99f) << "the bus should stand level";
  }
}

}  // namespace
}  // namespace kb
