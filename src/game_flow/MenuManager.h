#pragma once
// The main menu: restores time and sound, opens the level list the last level asked for,
// makes sure the saved progress exists, opens the level buttons it allows, pages through
// the bus models and starts the chosen level.
#include "platform/core/Component.h"

namespace kb {

class MenuManager : public Component {
 public:
  // Carried across scene loads for the whole run; never stored.
  static inline int levelNumber = 0;    // level being played, 1..20; 0 until one is chosen
  static inline int carSelected = 0;    // bus colour: 0 yellow, 1 red, 2 green, 3 blue
  static inline bool next = false;      // the next menu start opens the off-road list
  static inline bool nextCity = false;  // ... or the city list, while `next` is false
};

}  // namespace kb
