/*
 * Lays text out into glyph quads in the rectangle's local space and draws them through the
 * object's Transform. The quads are kept together with the inputs they were made from, and
 * Populate lays out again only when one of those differs. Colour and position on screen are
 * applied on each draw, so fading or moving a label reuses its layout.
 */
#include "platform/ui/Text.h"

#include <algorithm>

namespace kb {
namespace {
// Least room, in glyphs and in text bytes, reserved at the first layout.
constexpr std::size_t kReservedLength = 64;
}  // namespace

std::shared_ptr<const Font> Text::ResolvedFont() const {
  if (font) return font;
  return Font::Default();
}

// Measures without the wrap setting or the rectangle; 0 when no font is available.
float Text::preferredWidth() const {
  const auto f = ResolvedFont();
  return f != nullptr ? MeasureText(*f, text, fontSize).x : 0.0f;
}

bool Text::LayoutIsCurrent(const Font* f, const TextStyle& style, const UiRect& r) const {
  const LaidOutFrom& l = laidOutFrom_;
  // Anything that affects the layout has to be compared here, or a change to it would keep drawing
  // the old quads. The font is compared by address, which is sound because `laidOutFrom_` shares
  // ownership: no other font can take that address meanwhile.
  return l.font.get() == f && l.text == text && l.style.fontSize == style.fontSize && l.style.alignment == style.alignment &&
         l.style.wrap == style.wrap && l.style.lineSpacing == style.lineSpacing && l.rect.min == r.min &&
         l.rect.size == r.size;
}

void Text::Populate(DrawList2D& list, float alpha) {
  const std::shared_ptr<const Font> f = ResolvedFont();
  // Leaves the stored layout alone, so a text that is blanked and then set back is drawn without a
  // new layout.
  if (f == nullptr || text.empty()) return;
  const UiRect r = rectTransform().rect();
  TextStyle style;
  style.fontSize = fontSize;
  style.alignment = alignment;
  style.wrap = wrap;
  style.lineSpacing = lineSpacing;
  if (!LayoutIsCurrent(f.get(), style, r)) {
    // Room for a longer text than the first, so a label counting up does not grow them.
    if (glyphs_.capacity() == 0) {
      glyphs_.reserve(std::max<std::size_t>(kReservedLength, text.size()));
      laidOutFrom_.text.reserve(std::max<std::size_t>(kReservedLength, text.size()));
    }
    LayoutText(*f, text, r.min, r.max(), style, glyphs_);
    // Recorded with the quads just made; assigning into the existing string reuses its reserved
    // room.
    laidOutFrom_.text = text;
    laidOutFrom_.font = f;
    laidOutFrom_.style = style;
    laidOutFrom_.rect = r;
  }
  const Color c = DrawColor(alpha);
  const Transform& t = transform();
  const auto toScreen = [&](float x, float y) {
    const Vec3 p = t.TransformPoint({x, y, 0.0f});
    return glm::vec2(p.x, p.y);
  };
  // Laid out in the rectangle's own space, then carried to the screen, so text scales
  // and turns with its canvas and parents.
  for (const GlyphQuad& q : glyphs_) {
    // Bottom-left, top-left, top-right, bottom-right; the texture coordinates below must follow
    // the same order or glyphs come out flipped.
    const glm::vec2 corners[4] = {toScreen(q.min.x, q.min.y), toScreen(q.min.x, q.max.y),
                                  toScreen(q.max.x, q.max.y), toScreen(q.max.x, q.min.y)};
    const glm::vec2 uvs[4] = {q.glyph->uvMin, {q.glyph->uvMin.x, q.glyph->uvMax.y}, q.glyph->uvMax,
                              {q.glyph->uvMax.x, q.glyph->uvMin.y}};
    list.AddQuad(corners, uvs, c, f->atlas().get(), true);
  }
}

}  // namespace kb
