#pragma once
// The size of the game's screen in pixels: the window's drawable size, or 1920 × 1080 in
// headless runs (the UI's reference resolution, so layouts come out at scale 1).
#include <glm/vec2.hpp>

namespace kb::Screen {

int width();
int height();
inline glm::vec2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
// Set by the window each frame (and by tests that want another size).
void SetSize(int width, int height);

}  // namespace kb::Screen
