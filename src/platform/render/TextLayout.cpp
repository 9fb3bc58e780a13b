#include "platform/render/TextLayout.h"

#include <algorithm>

#include "platform/render/Color.h"

namespace kb {
namespace {

struct Line {
  std::u32string text;
  float width = 0.0f;
};

float Advance(const Font& font, char32_t c, char32_t next, float scale) {
  return (font.Find(c).advance + (next != 0 ? font.Kerning(c, next) : 0.0f)) * scale;
}

float Width(const Font& font, const std::u32string& text, float scale) {
  float w = 0.0f;
  for (std::size_t i = 0; i < text.size(); ++i) {
    w += Advance(font, text[i], i + 1 < text.size() ? text[i + 1] : 0, scale);
  }
  return w;
}

std::vector<Line> BreakLines(const Font& font, const std::u32string& text, float scale, float maxWidth) {
  std::vector<Line> lines;
  std::u32string paragraph;
  const auto flushParagraph = [&] {
    if (maxWidth <= 0.0f) {
      lines.push_back({paragraph, Width(font, paragraph, scale)});
      return;
    }
    std::u32string line;
    std::size_t i = 0;
    while (i <= paragraph.size()) {
      // The next word with the spaces before it.
      std::size_t end = i;
      while (end < paragraph.size() && paragraph[end] == U' ') ++end;
      while (end < paragraph.size() && paragraph[end] != U' ') ++end;
      const std::u32string word = paragraph.substr(i, end - i);
      const std::u32string candidate = line + word;
      if (line.empty() || Width(font, candidate, scale) <= maxWidth) {
        line = candidate;
      } else {
        lines.push_back({line, Width(font, line, scale)});
        std::size_t first = word.find_first_not_of(U' ');
        line = first == std::u32string::npos ? U"" : word.substr(first);
      }
      // A single word wider than the line breaks between letters.
      while (Width(font, line, scale) > maxWidth && line.size() > 1) {
        std::size_t fit = 1;
        while (fit < line.size() && Width(font, line.substr(0, fit + 1), scale) <= maxWidth) ++fit;
        lines.push_back({line.substr(0, fit), Width(font, line.substr(0, fit), scale)});
        line = line.substr(fit);
      }
      if (end >= paragraph.size()) break;
      i = end;
    }
    lines.push_back({line, Width(font, line, scale)});
  };
  for (char32_t c : text) {
    if (c == U'\n') {
      flushParagraph();
      paragraph.clear();
    } else if (c != U'\r') {
      paragraph.push_back(c);
    }
  }
  flushParagraph();
  return lines;
}

}  // namespace

std::vector<GlyphQuad> LayoutText(const Font& font, const std::string& text, glm::vec2 min,
                                  glm::vec2 max, const TextStyle& style) {
  const float scale = style.fontSize / Font::kBaseSize;
  const std::vector<Line> lines = BreakLines(font, DecodeUtf8(text), scale, style.wrap ? max.x - min.x : 0.0f);
  const float lineHeight = font.lineHeight() * scale * style.lineSpacing;
  const float blockHeight = lineHeight * static_cast<float>(lines.size() - 1) + (font.ascent() + font.descent()) * scale;
  const int column = static_cast<int>(style.alignment) % 3;
  const int row = static_cast<int>(style.alignment) / 3;
  const float top = row == 0 ? max.y : row == 1 ? (min.y + max.y + blockHeight) * 0.5f : min.y + blockHeight;

  std::vector<GlyphQuad> quads;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    float pen = column == 0 ? min.x : column == 1 ? (min.x + max.x - line.width) * 0.5f : max.x - line.width;
    const float baseline = top - font.ascent() * scale - lineHeight * static_cast<float>(l);
    for (std::size_t i = 0; i < line.text.size(); ++i) {
      const char32_t c = line.text[i];
      const Font::Glyph& g = font.Find(c);
      if (g.size.x > 0.0f) {
        const glm::vec2 origin{pen + g.offset.x * scale, baseline + g.offset.y * scale};
        quads.push_back({origin, origin + g.size * scale, &g});
      }
      pen += Advance(font, c, i + 1 < line.text.size() ? line.text[i + 1] : 0, scale);
    }
  }
  return quads;
}

glm::vec2 MeasureText(const Font& font, const std::string& text, float fontSize, float maxWidth) {
  const float scale = fontSize / Font::kBaseSize;
  const std::vector<Line> lines = BreakLines(font, DecodeUtf8(text), scale, maxWidth);
  float width = 0.0f;
  for (const Line& line : lines) width = std::max(width, line.width);
  const float height = font.lineHeight() * scale * static_cast<float>(lines.size() - 1) +
                       (font.ascent() + font.descent()) * scale;
  return {width, height};
}

void DrawText(DrawList2D& list, const Font& font, const std::string& text, glm::vec2 min,
              glm::vec2 max, const TextStyle& style) {
  for (const GlyphQuad& q : LayoutText(font, text, min, max, style)) {
    list.AddRect(q.min, q.max, style.color, font.atlas().get(), q.glyph->uvMin, q.glyph->uvMax, true);
  }
}

}  // namespace kb
