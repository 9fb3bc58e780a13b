/*
 * Turns queued events into the state of one frame. The Queue methods only append; NewFrame clears
 * the last frame's transitions, replays the queue through the Apply overloads and then steps the
 * keyboard filters, so key, mouse and pointer readers see a steady picture between two NewFrame
 * calls. The left mouse button also runs through the pointer path that fingers use. axes_ and
 * filters_ are parallel arrays, matched by index.
 */
#include "platform/input/InputState.h"

#include <algorithm>
#include <cmath>

namespace kb {

// filters_ takes its size from axes_, so axes_ must stay declared before it in the class: members
// are built in declaration order.
InputState::InputState() : axes_(DefaultAxes()), filters_(axes_.size()) {}

void InputState::QueueKey(KeyCode key, bool down) {
  // Apply uses the code as a bitset index without checking it, so values that are not keys must be
  // stopped here.
  if (key != KeyCode::None && key != KeyCode::Count) queue_.emplace_back(KeyEvent{key, down});
}
void InputState::QueueMouseMove(glm::vec2 position) { queue_.emplace_back(MouseMove{position}); }
void InputState::QueueMouseButton(int button, bool down, glm::vec2 position) {
  if (button >= 0 && button < 3) queue_.emplace_back(MouseButton{button, down, position});
}
void InputState::QueueMouseWheel(float dy) { queue_.emplace_back(MouseWheel{dy}); }
void InputState::QueueText(std::string text) { queue_.emplace_back(TextEvent{std::move(text)}); }
void InputState::QueuePointerDown(int id, glm::vec2 position) {
  queue_.emplace_back(PointerEvent{id, PointerAction::Down, position});
}
void InputState::QueuePointerMove(int id, glm::vec2 position) {
  queue_.emplace_back(PointerEvent{id, PointerAction::Move, position});
}
void InputState::QueuePointerUp(int id, glm::vec2 position) {
  queue_.emplace_back(PointerEvent{id, PointerAction::Up, position});
}
void InputState::QueuePointerCancel(int id) {
  queue_.emplace_back(PointerEvent{id, PointerAction::Cancel, {}});
}

// Only queues the releases: keys still read as held until the next NewFrame, which then reports
// them as ordinary key-up transitions.
void InputState::ReleaseAll() {
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    if (held_[i]) QueueKey(static_cast<KeyCode>(i), false);
  }
  for (int b = 0; b < 3; ++b) {
    if (mouseHeld_[static_cast<std::size_t>(b)]) QueueMouseButton(b, false, mousePosition_);
  }
  for (const Pointer& p : pointers_) {
    // The mouse pointer gets no cancel because the left-button release queued above already ends
    // it.
    if (!p.IsMouse()) QueuePointerCancel(p.id);
  }
}

void InputState::NewFrame(float dt) {
  down_.reset();
  up_.reset();
  mouseDown_ = {};
  mouseUp_ = {};
  mouseDelta_ = glm::vec2(0.0f);
  mouseWheel_ = 0.0f;
  typedText_.clear();
  // Finished pointers stay for one frame so that readers can see how they ended. They must go
  // before the loop below, which would turn them back to Stationary. That is also why
  // releasedThisFrame needs no reset: it is set only along with these two phases.
  std::erase_if(pointers_, [](const Pointer& p) {
    return p.phase == PointerPhase::Ended || p.phase == PointerPhase::Canceled;
  });
  for (Pointer& p : pointers_) {
    p.phase = PointerPhase::Stationary;
    p.delta = glm::vec2(0.0f);
    p.pressedThisFrame = false;
  }

  std::vector<Event> events;
  events.swap(queue_);
  for (const Event& e : events) std::visit([this](const auto& ev) { Apply(ev); }, e);

  // Runs after the events so that the filters chase this frame's keys. Mouse axes are skipped, as
  // GetAxis reads them straight from mouseDelta_.
  for (std::size_t i = 0; i < axes_.size(); ++i) {
    if (axes_[i].mouse == MouseAxis::None) filters_[i].Update(axes_[i], KeyTarget(axes_[i]), dt);
  }
}

void InputState::Apply(const KeyEvent& e) {
  const std::size_t i = Index(e.key);
  if (e.down) {
    // A repeated down for a held key raises no new transition. A press and release in one frame
    // leave held_ false with both down_ and up_ set.
    if (!held_[i]) down_[i] = true;
    held_[i] = true;
  } else if (held_[i]) {
    held_[i] = false;
    up_[i] = true;
  }
}

void InputState::Apply(const MouseMove& e) {
  // Moves add up over the frame: going from x 10 to 14 and then to 11 gives 4 - 3 = 1.
  mouseDelta_ += e.position - mousePosition_;
  mousePosition_ = e.position;
  if (mouseHeld_[0]) Apply(PointerEvent{kMousePointerId, PointerAction::Move, e.position});
}

void InputState::Apply(const MouseButton& e) {
  const auto b = static_cast<std::size_t>(e.button);
  // Moves first, so a drag reaches the release point before the button goes up, and the position
  // counts even when the button state is a repeat.
  Apply(MouseMove{e.position});
  if (e.down == mouseHeld_[b]) return;
  mouseHeld_[b] = e.down;
  (e.down ? mouseDown_ : mouseUp_)[b] = true;
  if (b == 0) {
    Apply(PointerEvent{kMousePointerId, e.down ? PointerAction::Down : PointerAction::Up, e.position});
  }
}

void InputState::Apply(const MouseWheel& e) { mouseWheel_ += e.dy; }

void InputState::Apply(const PointerEvent& e) {
  Pointer* p = FindPointer(e.id);
  switch (e.action) {
    case PointerAction::Down:
      if (p != nullptr && p->phase != PointerPhase::Ended && p->phase != PointerPhase::Canceled) {
        return;  // already down: a repeated down is noise
      }
      p = &pointers_.emplace_back();  // a finger lifted and put down within one frame gets a fresh entry
      p->id = e.id;
      p->position = p->pressPosition = e.position;
      p->phase = PointerPhase::Began;
      p->pressedThisFrame = true;
      return;
    case PointerAction::Move:
      // Searching from the back finds the newest entry, so this drops moves for a finger that is
      // not down or has already lifted.
      if (p == nullptr || p->releasedThisFrame) return;
      p->delta += e.position - p->position;
      p->position = e.position;
      // Began outlasts moves within the same frame; otherwise a quick press and drag would hide
      // the press from readers of the phase.
      if (p->phase != PointerPhase::Began) p->phase = PointerPhase::Moved;
      return;
    case PointerAction::Up:
    case PointerAction::Cancel:
      if (p == nullptr || p->releasedThisFrame) return;
      // A cancel carries no real position, so the pointer keeps its last one instead of jumping to
      // the origin.
      if (e.action == PointerAction::Up) {
        p->delta += e.position - p->position;
        p->position = e.position;
      }
      p->phase = e.action == PointerAction::Up ? PointerPhase::Ended : PointerPhase::Canceled;
      p->releasedThisFrame = true;
      return;
  }
}

// One id can have two entries in a frame, an ended one and a fresh one, and the later one is the
// live one. The result is valid only until pointers_ next changes size.
Pointer* InputState::FindPointer(int id) {
  auto it = std::find_if(pointers_.rbegin(), pointers_.rend(), [id](const Pointer& p) { return p.id == id; });
  return it == pointers_.rend() ? nullptr : &*it;
}

float InputState::KeyTarget(const AxisDefinition& def) const {
  const auto anyHeld = [this](const std::vector<KeyCode>& keys) {
    return std::any_of(keys.begin(), keys.end(), [this](KeyCode k) { return GetKey(k); });
  };
  // Two keys on the same side still count as 1, and opposite sides cancel to 0.
  return (anyHeld(def.positiveKeys) ? 1.0f : 0.0f) - (anyHeld(def.negativeKeys) ? 1.0f : 0.0f);
}

AxisDefinition* InputState::FindAxis(std::string_view name) {
  for (AxisDefinition& def : axes_) {
    if (def.name == name) return &def;
  }
  return nullptr;
}

float InputState::GetAxis(std::string_view name) const {
  for (std::size_t i = 0; i < axes_.size(); ++i) {
    const AxisDefinition& def = axes_[i];
    if (def.name != name) continue;
    if (def.mouse != MouseAxis::None) {
      return (def.mouse == MouseAxis::X ? mouseDelta_.x : mouseDelta_.y) * def.sensitivity;
    }
    const float keys = filters_[i].value();
    const float pad = GamepadAxisValue(def, gamepads_);
    // The larger magnitude wins with its sign, so keys at -0.8 beat a pad at 0.5. A tie goes to
    // the keys.
    return std::abs(pad) > std::abs(keys) ? pad : keys;
  }
  return 0.0f;
}

float InputState::GetAxisRaw(std::string_view name) const {
  for (const AxisDefinition& def : axes_) {
    if (def.name != name) continue;
    if (def.mouse != MouseAxis::None) return GetAxis(name);
    // Takes the key target without the filter, so keys give -1, 0 or 1 at once; the pad's dead
    // zone still applies.
    const float keys = KeyTarget(def);
    const float pad = GamepadAxisValue(def, gamepads_);
    return std::abs(pad) > std::abs(keys) ? pad : keys;
  }
  return 0.0f;
}

bool InputState::GetMouseButton(int button) const {
  return button >= 0 && button < 3 && mouseHeld_[static_cast<std::size_t>(button)];
}
bool InputState::GetMouseButtonDown(int button) const {
  return button >= 0 && button < 3 && mouseDown_[static_cast<std::size_t>(button)];
}
bool InputState::GetMouseButtonUp(int button) const {
  return button >= 0 && button < 3 && mouseUp_[static_cast<std::size_t>(button)];
}

int InputState::touchCount() const {
  return static_cast<int>(std::count_if(pointers_.begin(), pointers_.end(),
                                        [](const Pointer& p) { return !p.IsMouse(); }));
}

// With the mouse, finger 7 and finger 9 in the list, index 1 gives finger 9. An index out of range
// gives a shared default Pointer. Do not keep the reference across NewFrame, which erases and adds
// entries.
const Pointer& InputState::GetTouch(int index) const {
  int seen = 0;
  for (const Pointer& p : pointers_) {
    if (p.IsMouse()) continue;
    if (seen++ == index) return p;
  }
  static const Pointer none{};
  return none;
}

bool InputState::GetGamepadButton(GamepadButton button) const {
  return std::any_of(gamepads_.begin(), gamepads_.end(),
                     [button](const Gamepad& pad) { return pad.Button(button); });
}

}  // namespace kb
