#pragma once
// The passenger route of one level, on the bus.
#include "platform/core/Component.h"

namespace kb {

class PassengersController : public Component {
 public:
  static inline bool sound = true;  // the gameplay music is switched on (kept across levels)
};

}  // namespace kb
