#pragma once
// A coloured rectangle, optionally textured, optionally filled only in part (progress
// bars, gauges).
#include <memory>

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace kb {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical };

  std::shared_ptr<Texture> sprite;  // none: plain colour
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;        // 0 fills from the left (bottom), 1 from the right (top)
  float fillAmount = 1.0f;   // 0..1, for Type::Filled

  void Populate(DrawList2D& list, float alpha) override;
};

}  // namespace kb
