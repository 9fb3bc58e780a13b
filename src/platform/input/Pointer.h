#pragma once
// A pointer is the left mouse button while held (id kMousePointerId) or one finger on
// the screen (ids 0, 1, 2 ... in the order fingers land, reused once lifted).
// Positions are in window pixels with the origin at the bottom-left corner, y up.
#include <glm/vec2.hpp>

namespace kb {

inline constexpr int kMousePointerId = -1;

enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled };

struct Pointer {
  int id = 0;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};          // movement since the previous frame
  glm::vec2 pressPosition{0.0f};  // where it went down
  PointerPhase phase = PointerPhase::Began;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;  // set together with phase Ended or Canceled

  bool IsMouse() const { return id < 0; }
};

}  // namespace kb
