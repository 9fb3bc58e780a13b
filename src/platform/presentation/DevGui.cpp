/*
 * Forwards widget and drawing calls to Dear ImGui while a shared flag is up and an ImGui context
 * exists. ImGuiLayer raises the flag through SetFrameOpen after NewFrame and lowers it before
 * Render, so calls reach ImGui inside a frame.
 */
#include "platform/presentation/DevGui.h"

#include <imgui.h>

#include <string>

namespace kb::DevGui {
namespace {
bool frameOpen = false;
bool Live() { return frameOpen && ImGui::GetCurrentContext() != nullptr; }
}  // namespace

void SetFrameOpen(bool open) { frameOpen = open; }

bool Begin(std::string_view title) {
  if (!Live()) return false;
  // The copy adds the terminating null that ImGui needs and a string_view does not promise.
  return ImGui::Begin(std::string(title).c_str());
}

void End() {
  // ImGui wants End even after Begin returned false for a collapsed window.
  if (Live()) ImGui::End();
}

void Label(std::string_view text) {
  if (Live()) ImGui::TextUnformatted(text.data(), text.data() + text.size());
}

bool Button(std::string_view label) { return Live() && ImGui::Button(std::string(label).c_str()); }

bool Checkbox(std::string_view label, bool& value) {
  return Live() && ImGui::Checkbox(std::string(label).c_str(), &value);
}

namespace {
ImU32 Packed(Color c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}); }
}  // namespace

void DrawBox(glm::vec2 topLeft, glm::vec2 size, Color fill) {
  if (!Live()) return;
  // ImGui takes opposite corners: (10, 20) with size (100, 30) ends at (110, 50).
  ImGui::GetBackgroundDrawList()->AddRectFilled({topLeft.x, topLeft.y}, {topLeft.x + size.x, topLeft.y + size.y},
                                                Packed(fill));
}

void DrawText(glm::vec2 topLeft, std::string_view text, float fontSize, Color color) {
  if (!Live()) return;
  ImGui::GetBackgroundDrawList()->AddText(ImGui::GetFont(), fontSize, {topLeft.x, topLeft.y}, Packed(color),
                                          text.data(), text.data() + text.size());
}

bool Slider(std::string_view label, float& value, float min, float max) {
  return Live() && ImGui::SliderFloat(std::string(label).c_str(), &value, min, max);
}

}  // namespace kb::DevGui
