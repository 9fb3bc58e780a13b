/*
 * Keeps the current screen size in two file-local integers, which SetSize holds at 1 or more.
 */
#include "platform/render/Screen.h"

#include <algorithm>

namespace kb::Screen {
namespace {
int screenWidth = 1920;
int screenHeight = 1080;
}  // namespace

int width() { return screenWidth; }
int height() { return screenHeight; }
void SetSize(int w, int h) {
  screenWidth = std::max(1, w);
  screenHeight = std::max(1, h);
}

}  // namespace kb::Screen
