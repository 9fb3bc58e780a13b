/*
 * Keeps the canvas registered with the UI service while enabled, and fits its scale and rectangle
 * to the screen, writing only values that differ.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiService.h"

namespace kb {

void Canvas::OnEnable() { scene().Service<UiService>().Register(*this); }
void Canvas::OnDisable() { scene().Service<UiService>().Unregister(*this); }

void Canvas::FitScreen(glm::vec2 screen) {
  // Blending logarithms weighs doubling and halving equally: at 3840 × 1080 the logs are 1 and 0,
  // so a match of 0.5 gives 2^0.5, about 1.41.
  const float logW = std::log2(screen.x / referenceResolution.x);
  const float logH = std::log2(screen.y / referenceResolution.y);
  scaleFactor_ = std::exp2(logW + (logH - logW) * matchWidthOrHeight);
  // Setting the scale marks the whole tree moved: only when it changes.
  if (const Vec3 scale{scaleFactor_, scaleFactor_, 1.0f}; transform().localScale() != scale) transform().SetLocalScale(scale);
  RectTransform* rt = GetComponent<RectTransform>();
  if (rt == nullptr) rt = &gameObject().AddComponent<RectTransform>();
  if (rt->anchorMin() != glm::vec2(0.0f) || rt->anchorMax() != glm::vec2(0.0f)) rt->SetAnchors({0, 0}, {0, 0});
  if (rt->pivot() != glm::vec2(0.5f)) rt->SetPivot({0.5f, 0.5f});
  // The size is in layout units but the position in screen pixels: 3840 × 2160 gives scale 2, size
  // 1920 × 1080 and centre (1920, 1080).
  const glm::vec2 size = screen / scaleFactor_;
  if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
  if (rt->anchoredPosition() != screen * 0.5f) rt->SetAnchoredPosition(screen * 0.5f);
  rt->SyncChangedTree();
}

}  // namespace kb
