/*
 * Tests coroutine sequences, delayed calls and the game clock they depend on. A Stepper component
 * notes when each step of its sequences runs, while the tests advance the fixture by a known
 * number of frames and count the marks. Starting a sequence runs it at once up to its first wait;
 * after that only frames move it on.
 */
#include <gtest/gtest.h>

#include "kb_testing/LogCheck.h"
#include "kb_testing/EngineFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace kb {
namespace {

// Writes down the game time (and frame) at which each step of its sequences ran.
class Stepper : public Component {
 public:
  std::vector<std::pair<std::string, double>> marks;
  int fixedSteps = 0;
  bool flag = false;

  void Mark(const char* what) { marks.emplace_back(what, Time::timeAsDouble()); }

  Sequence WaitHalfSecond() {
    Mark("begin");
    co_await Wait(0.5f);
    Mark("waited");
  }
  Sequence CountFixedSteps() {
    // Never finishes by itself, so it runs until its component is deactivated or destroyed.
    for (;;) {
      co_await NextFixedStep();
      ++fixedSteps;
    }
  }
  Sequence Nested() {
    Mark("outer");
    co_await Inner();
    Mark("after inner");
  }
  Sequence Inner() {
    co_await NextFrame();
    Mark("inner");
  }
  Sequence UntilFlag() {
    co_await WaitUntil([this] { return flag; });
    Mark("flag");
  }
  Sequence Realtime() {
    co_await WaitRealtime(0.1f);
    Mark("real");
  }
  Sequence Throws() {
    co_await NextFrame();
    throw ContentFault("station trigger missing");
  }
  void Ping() { Mark("ping"); }
};

struct SequenceTest : ::testing::Test {
  // Each frame lasts 0.1 s and so holds five fixed steps of 0.02 s.
  testing::EngineFixture fx{0.1f};
  Stepper* s = nullptr;
  void SetUp() override {
    fx.Load([&](Scene& scene) { s = &scene.CreateGameObject("S").AddComponent<Stepper>(); });
  }
};

TEST_F(SequenceTest, WaitResumesInTheFirstFrameAtOrPastItsTime) {
  fx.Frames(1);  // time 0.1
  s->StartSequence(s->WaitHalfSecond());
  fx.Frames(4);
  ASSERT_EQ(s->marks.size(), 1u);  // 0.5: 0.1 s short
  fx.Frames(1);
  // Begun at 0.1, the wait is due at 0.6, which is the time of this frame.
  ASSERT_EQ(s->marks.size(), 2u);
  EXPECT_NEAR(s->marks[1].second - s->marks[0].second, 0.5, 1e-6);
}

TEST_F(SequenceTest, TimeScaleZeroHaltsWaitsAndFixedStepsButNotRealTime) {
  s->StartSequence(s->WaitHalfSecond());
  s->StartSequence(s->CountFixedSteps());
  fx.Frames(2);
  const int steps = s->fixedSteps;
  EXPECT_EQ(steps, 10);  // 0.2 s of 0.02 s steps
  Time::SetTimeScale(0.f);
  s->StartSequence(s->Realtime());
  fx.Frames(20);
  EXPECT_EQ(s->fixedSteps, steps);
  // The marks are "begin" and "real": twenty halted frames did not finish the half-second wait,
  // but the real-time wait of 0.1 s did end.
  ASSERT_EQ(s->marks.size(), 2u);
  EXPECT_EQ(s->marks[1].first, "real");
  Time::SetTimeScale(1.f);
  // Game time stood still at 0.2, so three more frames of 0.1 s bring it to the 0.5 at which the
  // wait ends.
  fx.Frames(3);
  EXPECT_EQ(s->marks.back().first, "waited");
}

TEST_F(SequenceTest, NestedSequenceRunsToItsEndInsideItsParent) {
  s->StartSequence(s->Nested());
  EXPECT_EQ(s->marks.size(), 1u);  // runs at once up to its first wait
  fx.Frames(1);
  // The parent goes on in the same frame in which the inner sequence ends, so one frame adds both
  // marks.
  ASSERT_EQ(s->marks.size(), 3u);
  EXPECT_EQ(s->marks[1].first, "inner");
  EXPECT_EQ(s->marks[2].first, "after inner");
}

TEST_F(SequenceTest, WaitUntilChecksEachFrame) {
  s->StartSequence(s->UntilFlag());
  fx.Frames(3);
  EXPECT_TRUE(s->marks.empty());
  s->flag = true;
  fx.Frames(1);
  ASSERT_EQ(s->marks.size(), 1u);
}

TEST_F(SequenceTest, DeactivationAndDestructionEndSequences) {
  s->StartSequence(s->CountFixedSteps());
  s->StartSequence(s->WaitHalfSecond());
  s->gameObject().SetActive(false);
  // Checked without a frame in between: deactivation ends both sequences at once, and activating
  // the object again does not bring them back.
  EXPECT_EQ(fx.scene().sequences().runningCount(), 0u);
  s->gameObject().SetActive(true);
  s->StartSequence(s->CountFixedSteps());
  Destroy(s->gameObject());
  fx.Frames(2);
  EXPECT_EQ(fx.scene().sequences().runningCount(), 0u);
}

TEST_F(SequenceTest, AFaultEndsTheSequenceAndIsLogged) {
  kb::testing::ExpectErrors({"station trigger missing"});
  Log::Capture log;
  s->StartSequence(s->Throws());
  fx.Frames(2);
  // The second frame adds no further line, because the sequence ended with the throw in the first.
  EXPECT_EQ(log.errors(), (std::vector<std::string>{"content fault in Stepper.sequence on 'S': station trigger missing"}));
  EXPECT_EQ(fx.scene().sequences().runningCount(), 0u);
}

TEST_F(SequenceTest, InvokeCallsAfterItsDelayOnGameTime) {
  s->Invoke(&Stepper::Ping, 0.3f);
  EXPECT_TRUE(s->IsInvoking());
  fx.Frames(2);
  EXPECT_TRUE(s->marks.empty());
  // The third frame reaches 0.3 s; two frames had reached only 0.2 s.
  fx.Frames(1);
  ASSERT_EQ(s->marks.size(), 1u);
  EXPECT_FALSE(s->IsInvoking());
  s->Invoke(&Stepper::Ping, 0.1f);
  s->CancelInvoke();
  fx.Frames(3);
  EXPECT_EQ(s->marks.size(), 1u);
}

}  // namespace
}  // namespace kb

namespace kb {
namespace {

TEST(Time, LongFramesAreCutToAThirdOfASecondAndScaled) {
  testing::EngineFixture fx(2.f);
  fx.Load([](Scene& s) { s.CreateGameObject("Empty"); });
  fx.Frames(1);
  // A 2 s frame counts as a third of a second of game time, while the unscaled value keeps the
  // full length.
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.f / 3.f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.f);
  EXPECT_EQ(Time::fixedStepCount(), 16);  // 0.333 s of 0.02 s steps; the rest carries over
  Time::SetTimeScale(0.5f);
  fx.Frames(1);
  // The cut comes before the scale: a third of a second times 0.5 is a sixth. Together with the
  // first frame the clock then reads 0.5.
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.f / 6.f);
  EXPECT_NEAR(Time::timeAsDouble(), 0.5, 1e-6);
  Time::SetTimeScale(1.f);
}

}  // namespace
}  // namespace kb
