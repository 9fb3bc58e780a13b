#pragma once
// Shows a level button's lock while the button is not interactable. The menu opens
// buttons at its start, so the badge follows the button rather than the saved progress.
#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kb::content {

class LevelButtonLock : public Component {
 public:
  Ref<Button> button;
  Ref<GameObject> lockIcon;
  Ref<Image> face;    // the button's background
  Ref<Text> number;   // hidden behind the lock while locked
  Color openFace = Color::White(), lockedFace = Color::White();
  Color openNumber = Color::White(), lockedNumber = Color::Clear();

  void Update() override;
};

}  // namespace kb::content
