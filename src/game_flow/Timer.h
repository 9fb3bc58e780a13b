#pragma once
// The level countdown.
#include "platform/core/Component.h"

namespace kb {

class Timer : public Component {
 public:
  // Values of the level-end handshake GameOverChecker.
  static constexpr int kNothingPending = 0;
  static constexpr int kTimeRanOut = 1;
  static constexpr int kLevelCompleted = 2;

  static inline int GameOverChecker = kNothingPending;
  static inline bool stop = false;  // the level is completed; the countdown must not run
};

}  // namespace kb
