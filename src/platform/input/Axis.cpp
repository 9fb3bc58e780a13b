/*
 * Supplies the default axis table and turns key targets and pad readings into axis values. The
 * keyboard filter keeps a value that slides between frames, while the pad value is worked out
 * afresh from the readings on each call.
 */
#include "platform/input/Axis.h"

#include <algorithm>
#include <cmath>

namespace kb {

std::vector<AxisDefinition> DefaultAxes() {
  std::vector<AxisDefinition> axes;
  AxisDefinition horizontal;
  horizontal.name = "Horizontal";
  horizontal.positiveKeys = {KeyCode::D, KeyCode::RightArrow};
  horizontal.negativeKeys = {KeyCode::A, KeyCode::LeftArrow};
  horizontal.gamepad = {{GamepadAxis::LeftX, 1.0f}};
  axes.push_back(horizontal);

  AxisDefinition vertical;
  vertical.name = "Vertical";
  vertical.positiveKeys = {KeyCode::W, KeyCode::UpArrow};
  vertical.negativeKeys = {KeyCode::S, KeyCode::DownArrow};
  vertical.gamepad = {{GamepadAxis::LeftY, 1.0f},
                      {GamepadAxis::TriggerRight, 1.0f},
                      {GamepadAxis::TriggerLeft, -1.0f}};
  axes.push_back(vertical);

  for (auto [name, axis] : {std::pair{"Mouse X", MouseAxis::X}, std::pair{"Mouse Y", MouseAxis::Y}}) {
    AxisDefinition mouse;
    mouse.name = name;
    mouse.mouse = axis;
    // For a mouse axis this is a plain multiplier on pixels, not a speed: 20 pixels read as 2.
    mouse.sensitivity = 0.1f;
    mouse.dead = 0.0f;
    mouse.snap = false;
    axes.push_back(mouse);
  }
  return axes;
}

void KeyboardAxisFilter::Update(const AxisDefinition& def, float target, float dt) {
  // The product is negative only for opposite signs. From 0.6 with target -1, sensitivity 3 and dt
  // 0.1, the value drops to 0 and then reaches -0.3 in the same call.
  if (def.snap && target != 0.0f && value_ * target < 0.0f) value_ = 0.0f;
  if (target != 0.0f) {
    const float step = def.sensitivity * dt;
    value_ = target > value_ ? std::min(target, value_ + step) : std::max(target, value_ - step);
  } else {
    const float step = def.gravity * dt;
    value_ = value_ > 0.0f ? std::max(0.0f, value_ - step) : std::min(0.0f, value_ + step);
  }
}

float GamepadAxisValue(const AxisDefinition& def, const std::vector<Gamepad>& pads) {
  float best = 0.0f;
  for (const Gamepad& pad : pads) {
    for (const GamepadAxisBinding& binding : def.gamepad) {
      const float raw = pad.Axis(binding.axis);
      const float magnitude = std::abs(raw);
      if (magnitude <= def.dead) continue;
      // With a dead zone of 0.19, a reading of 0.595 becomes 0.405 / 0.81 = 0.5.
      const float rescaled = std::min(1.0f, (magnitude - def.dead) / (1.0f - def.dead));
      const float value = std::copysign(rescaled, raw) * binding.scale;
      // Bindings compete rather than add up, and a tie keeps the earlier one.
      if (std::abs(value) > std::abs(best)) best = value;
    }
  }
  return best;
}

}  // namespace kb
