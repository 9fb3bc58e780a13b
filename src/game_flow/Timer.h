#pragma once
// The level countdown: a fixed number of seconds per level, shown as minutes and seconds,
// a warning on each of the last ten seconds, and the time-up screen when it runs out. It
// hears of a completed level, and tells of time running out, only through the handshake
// values below.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"
#include "session/Session.h"

namespace kb {

class Timer : public Component {
 public:
  Ref<GameObject> gameOverPanel;  // shown when time is up
  Ref<GameObject> gamePlayPanel;  // the in-level controls and read-outs, hidden when time is up
  Ref<AudioSource> timeEndAudio;  // the warning of the last ten seconds
  Ref<Text> Timetxt;              // the time left
  int remainingTime = 0;          // whole seconds left; negative once the countdown is over

  // Values of the level-end handshake GameOverChecker.
  static constexpr int kNothingPending = 0;
  static constexpr int kTimeRanOut = 1;
  static constexpr int kLevelCompleted = 2;

  // Kept in the session (Session.h) across the scene loads of a level's end.
  static inline int& GameOverChecker = Session::Current().GameOverChecker;
  static inline bool& stop = Session::Current().stop;

  // Seconds a level gives; -1 for a number outside 1..20.
  static int LevelDuration(int level);
  // "mm:ss", both parts zero-padded to at least two digits: 330 -> "05:30".
  static std::string FormatTimeLeft(int seconds);

  void Start() override;
  void Update() override;

 private:
  Sequence Countdown();
  Sequence TimeUp();
};

}  // namespace kb
