#include "platform/ui/Text.h"

namespace kb {

const Font* Text::ResolvedFont() const {
  if (font) return font.get();
  return Font::Default().get();
}

float Text::preferredWidth() const {
  const Font* f = ResolvedFont();
  return f != nullptr ? MeasureText(*f, text, fontSize).x : 0.0f;
}

void Text::Populate(DrawList2D& list, float alpha) {
  const Font* f = ResolvedFont();
  if (f == nullptr || text.empty()) return;
  const UiRect r = rectTransform().rect();
  TextStyle style;
  style.fontSize = fontSize;
  style.alignment = alignment;
  style.wrap = wrap;
  style.lineSpacing = lineSpacing;
  const Color c = DrawColor(alpha);
  const Transform& t = transform();
  const auto toScreen = [&](float x, float y) {
    const Vec3 p = t.TransformPoint({x, y, 0.0f});
    return glm::vec2(p.x, p.y);
  };
  // Laid out in the rectangle's own space, then carried to the screen, so text scales
  // and turns with its canvas and parents.
  for (const GlyphQuad& q : LayoutText(*f, text, r.min, r.max(), style)) {
    const glm::vec2 corners[4] = {toScreen(q.min.x, q.min.y), toScreen(q.min.x, q.max.y),
                                  toScreen(q.max.x, q.max.y), toScreen(q.max.x, q.min.y)};
    const glm::vec2 uvs[4] = {q.glyph->uvMin, {q.glyph->uvMin.x, q.glyph->uvMax.y}, q.glyph->uvMax,
                              {q.glyph->uvMax.x, q.glyph->uvMin.y}};
    list.AddQuad(corners, uvs, c, f->atlas().get(), true);
  }
}

}  // namespace kb
