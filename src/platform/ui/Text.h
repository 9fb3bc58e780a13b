#pragma once
// A text label in TrueType (DejaVu Sans unless another font is set): size, colour,
// alignment in its rectangle, line breaks at '\n' and word wrap.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Graphic.h"

namespace kb {

class Text : public Graphic {
 public:
  Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }

  std::string text;
  std::shared_ptr<Font> font;  // none: the game's default font
  float fontSize = 14.0f;      // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;            // false: lines run past the rectangle's sides
  float lineSpacing = 1.0f;

  // The width the text needs on one line, in canvas units (0 when no font loads).
  float preferredWidth() const;
  void Populate(DrawList2D& list, float alpha) override;

 private:
  // What the kept glyph layout was made from; it is made again only when one changes.
  struct LaidOutFrom {
    std::string text;
    std::shared_ptr<const Font> font;  // held, so the glyphs it points into stay valid
    TextStyle style;
    UiRect rect;
  };
  std::shared_ptr<const Font> ResolvedFont() const;
  bool LayoutIsCurrent(const Font* f, const TextStyle& style, const UiRect& r) const;

  LaidOutFrom laidOutFrom_;
  std::vector<GlyphQuad> glyphs_;
};

}  // namespace kb
