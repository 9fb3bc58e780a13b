/*
 * Turns Escape and focus loss into presses of buttons that are active and interactable.
 */
#include "game_flow/PauseShortcuts.h"

#include "platform/input/Input.h"

namespace kb {

bool PauseShortcuts::Press(Button& button) {
  if (!button.gameObject().activeInHierarchy() || !button.IsInteractable()) return false;
  button.Press();
  return true;
}

void PauseShortcuts::Update() {
  // Resume is tried only if pause could not be pressed.
  if (Input::GetKeyDown(KeyCode::Escape) && !Press(*pauseButton)) Press(*resumeButton);
  const bool focused = Input::hasFocus();
  if (hadFocus_ && !focused) Press(*pauseButton);
  hadFocus_ = focused;
}

}  // namespace kb
