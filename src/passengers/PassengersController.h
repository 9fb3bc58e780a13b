#pragma once
// The passenger route of one level, on the bus.
#include "platform/core/Component.h"
#include "session/Session.h"

namespace kb {

class PassengersController : public Component {
 public:
  static inline bool& sound = Session::Current().sound;  // the gameplay music is on (kept across levels)
};

}  // namespace kb
