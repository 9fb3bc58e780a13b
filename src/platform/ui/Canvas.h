#pragma once
// A screen-overlay canvas. Layouts are authored at the reference resolution (1920 ×
// 1080) and scaled to the screen, blending the width and height ratios by
// matchWidthOrHeight (0 follows the width, 1 the height). Canvases with a higher
// sortingOrder draw on top and take pointers first.
#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace kb {

class Canvas final : public Component {
 public:
  glm::vec2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;

  float scaleFactor() const { return scaleFactor_; }
  // Fits the canvas to a screen of this size and lays out again what changed.
  void FitScreen(glm::vec2 screenSize);

  void OnEnable() override;
  void OnDisable() override;

 private:
  float scaleFactor_ = 1.0f;
};

}  // namespace kb
