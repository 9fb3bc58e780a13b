#pragma once
// How the level being played ended, for the program's run report: the first of the
// level-end paths (completion, time up, the fail volume) to reach its panel. Back to
// Running whenever a level is set up.
#include <string_view>
#include "session/Session.h"

namespace kb {

inline LevelResult& levelResult = Session::Current().levelResult;

// Records `result` unless the level already ended another way.
inline void EndLevel(LevelResult result) {
  if (levelResult == LevelResult::Running) levelResult = result;
}

// "running", "completed", "time_up", "failed".
constexpr std::string_view ToString(LevelResult result) {
  switch (result) {
    case LevelResult::Running: return "running";
    case LevelResult::Completed: return "completed";
    case LevelResult::TimeUp: return "time_up";
    case LevelResult::Failed: return "failed";
  }
  return "running";
}

}  // namespace kb
