#pragma once
// The immediate-mode overlay for components' OnGUI (diagnostics, debug panels). Calls
// outside OnGUI, or in a run without a window, do nothing and return false.
#include <string_view>

namespace kb::DevGui {

// A window of widgets until End(); always pair them.
bool Begin(std::string_view title);
void End();
void Label(std::string_view text);
bool Button(std::string_view label);
bool Checkbox(std::string_view label, bool& value);
bool Slider(std::string_view label, float& value, float min, float max);

// The display marks the span in which the overlay takes widgets.
void SetFrameOpen(bool open);

}  // namespace kb::DevGui
