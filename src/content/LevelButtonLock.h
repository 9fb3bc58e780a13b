#pragma once
// Shows a level button's lock while the button is not interactable. The menu opens
// buttons at its start, so the badge follows the button rather than the saved progress.
#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace kb::content {

class LevelButtonLock : public Component {
 public:
  Ref<Button> button;
  Ref<GameObject> lockIcon;
  Ref<Text> number;  // dimmed while locked
  Color openNumberColor = Color::White();
  Color lockedNumberColor = Color::White();

  void Update() override;
};

}  // namespace kb::content
