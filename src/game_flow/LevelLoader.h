#pragma once
// Opens the gameplay scene for the level already chosen (MenuManager::levelNumber) as soon
// as the scene it sits in has been drawn once: a scene change takes effect at the end of the
// frame, after that frame is on screen, so the loading card shows while the level is built.
#include "platform/core/Component.h"

namespace kb {

class LevelLoader : public Component {
 public:
  void Update() override;
};

}  // namespace kb
