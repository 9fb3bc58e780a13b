/*
 * Follows the countdown from its first readout to time up, completion and the case where no level
 * is chosen. The tests watch the displayed text and the game-over panel while simulated frames
 * run. Timer::GameOverChecker is the handshake between the countdown, the completion code and the
 * time-up sequence; it is static, so its value survives a level load. Readouts come at a quarter
 * past each second of level time, which explains the odd fractions below.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kb_testing/LogCheck.h"
#include "kb_testing/FlowFixture.h"
#include "game_flow/LevelProgress.h"
#include "game_flow/LevelResult.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace kb {
namespace {

struct Countdown : testing::FlowFixture {
  Timer& timer() { return Find<Timer>(); }
  std::string readout() { return timer().Timetxt->text; }
  // The longest level tested here shows 06:00, or 360 s, so the 400 s limit only ends a run whose
  // text never appears.
  bool RunUntilReadout(const std::string& text) { return RunUntil([&] { return readout() == text; }, 400.0); }
};

TEST_F(Countdown, TheFirstReadoutComesAQuarterSecondInWithTheLevelsTime) {
  struct Case {
    int level;
    const char* first;
  } cases[] = {{1, "01:30"}, {10, "05:30"}, {11, "01:40"}, {18, "06:00"}};
  for (const Case& c : cases) {
    LoadLevel(c.level);
    const std::string before = readout();
    // The waits end at 0.2 s and 0.3 s, on either side of the first readout at 0.25 s.
    fx.Seconds(0.2);
    EXPECT_EQ(readout(), before) << "level " << c.level;
    fx.Seconds(0.1);
    EXPECT_EQ(readout(), c.first) << "level " << c.level;
  }
}

TEST_F(Countdown, LevelOneWarnsOverItsLastTenSecondsThenTimeIsUp) {
  LoadLevel(1);
  const AudioSource& warning = timer().timeEndAudio.get();
  std::vector<std::string> warnedAt;
  double zeroShownAt = -1.0;
  bool wasPlaying = false;
  while (!timer().gameOverPanel->activeSelf() && Time::timeAsDouble() < 100.0) {
    fx.Frames(1);
    // Counts a start when the sound was silent on the previous frame, or when its position is
    // within a frame and a half of the beginning. The second test catches a warning restarted
    // while the last one was still playing.
    if (warning.isPlaying() && (!wasPlaying || warning.time() < fx.frameSeconds() * 1.5f)) warnedAt.push_back(readout());
    wasPlaying = warning.isPlaying();
    if (zeroShownAt < 0.0 && readout() == "00:00") zeroShownAt = Time::timeAsDouble();
  }
  EXPECT_EQ(warnedAt, (std::vector<std::string>{"00:09", "00:08", "00:07", "00:06", "00:05", "00:04", "00:03", "00:02",
                                                "00:01", "00:00"}));
  // The first readout at 0.25 s shows 90 s left, and 90 one-second steps later it shows zero.
  EXPECT_NEAR(zeroShownAt, 90.25, 0.02);
  EXPECT_NEAR(Time::timeAsDouble(), 91.25, 0.05) << "time is up a second after 00:00";

  EXPECT_FALSE(timer().gamePlayPanel->activeSelf());
  EXPECT_EQ(AudioListener::volume(), 0.f);
  EXPECT_EQ(levelResult, LevelResult::TimeUp);
  EXPECT_EQ(Timer::GameOverChecker, Timer::kNothingPending) << "the handshake is taken";
  EXPECT_EQ(AdMediation::Get().rewardedVideoRequests(), 0);
  fx.Seconds(1.05);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
  EXPECT_EQ(AdMediation::Get().rewardedVideoRequests(), 1) << "the last step asks for a rewarded video";
}

TEST_F(Countdown, CompletionStopsTheReadoutWithNoTimeUp) {
  for (const char* shown : {"00:03", "00:00"}) {  // also in the very second time would run out
    // The first round leaves the handshake at kLevelCompleted, so it is cleared before the second
    // level starts.
    Timer::GameOverChecker = Timer::kNothingPending;
    LoadLevel(1);
    ASSERT_TRUE(RunUntilReadout(shown));
    CompleteLevel();
    // From 00:03, time up would come about 4 s later, so five seconds would reveal it.
    fx.Seconds(5.0);
    EXPECT_EQ(readout(), shown);
    EXPECT_FALSE(timer().gameOverPanel->activeSelf()) << shown;
    EXPECT_EQ(Timer::GameOverChecker, Timer::kLevelCompleted) << shown;
    EXPECT_EQ(Time::timeScale(), 1.f) << shown;
  }
}

TEST_F(Countdown, WithNoLevelChosenItShowsNothingAndIgnoresTheHandshake) {
  kb::testing::ExpectErrors({"level 0 has no level root"});
  Log::Capture capture;
  LoadLevel(0);
  const std::string before = readout();
  // Places the time-up signal by hand. With no level chosen the timer must neither act on it nor
  // clear it.
  Timer::GameOverChecker = Timer::kTimeRanOut;
  fx.Seconds(3.0);
  EXPECT_EQ(readout(), before);
  EXPECT_FALSE(timer().gameOverPanel->activeSelf());
  EXPECT_EQ(Timer::GameOverChecker, Timer::kTimeRanOut);
  EXPECT_TRUE(capture.Contains("level 0 has no level root")) << "the set-up reports the missing level";
}

}  // namespace
}  // namespace kb
