#pragma once
// The immediate-mode overlay for components' OnGUI (diagnostics, debug panels). Calls
// outside OnGUI, or in a run without a window, do nothing and return false.
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/core/Math.h"

namespace kb::DevGui {

// A window of widgets until End(); always pair them.
bool Begin(std::string_view title);
void End();
void Label(std::string_view text);
bool Button(std::string_view label);
bool Checkbox(std::string_view label, bool& value);
bool Slider(std::string_view label, float& value, float min, float max);

// Shapes and text straight on the screen, under every window, in screen pixels from the
// top-left corner (y down), for read-outs laid out by hand.
void DrawBox(glm::vec2 topLeft, glm::vec2 size, Color fill);
void DrawText(glm::vec2 topLeft, std::string_view text, float fontSize, Color color);

// The display marks the span in which the overlay takes widgets.
void SetFrameOpen(bool open);

}  // namespace kb::DevGui
