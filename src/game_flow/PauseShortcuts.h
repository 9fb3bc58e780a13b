#pragma once
// The keyboard and the window's side of pausing: Escape presses whichever of the pause
// and resume buttons is on screen, and the window losing focus presses pause, exactly as
// a click would, so the buttons' bindings switch the panels as they always do.
#include "platform/core/Component.h"
#include "platform/ui/Button.h"

namespace kb {

class PauseShortcuts : public Component {
 public:
  Ref<Button> pauseButton;   // on the in-level controls
  Ref<Button> resumeButton;  // on the pause panel

  void Update() override;

 private:
  static bool Press(Button& button);
  bool hadFocus_ = true;
};

}  // namespace kb
