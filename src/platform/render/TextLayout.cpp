#include "platform/render/TextLayout.h"

#include <algorithm>

#include "platform/render/Color.h"

namespace kb {
namespace {

// A line is a run of the decoded characters; a laid-out text holds no strings of its own.
struct Line {
  std::size_t begin = 0, end = 0;
  float width = 0.0f;
};

// The characters and lines of the text being laid out, kept between layouts so a label
// whose text changes every few frames (a distance counting down) reuses their memory.
struct Scratch {
  Scratch() {
    chars.reserve(256);
    lines.reserve(16);
  }
  std::u32string chars;
  std::vector<Line> lines;
};

Scratch& TheScratch() {
  thread_local Scratch scratch;
  return scratch;
}

float Advance(const Font& font, char32_t c, char32_t next, float scale) {
  return (font.Find(c).advance + (next != 0 ? font.Kerning(c, next) : 0.0f)) * scale;
}

float Width(const Font& font, const std::u32string& chars, std::size_t begin, std::size_t end, float scale) {
  float w = 0.0f;
  for (std::size_t i = begin; i < end; ++i) w += Advance(font, chars[i], i + 1 < end ? chars[i + 1] : 0, scale);
  return w;
}

// Breaks chars[begin, end), one paragraph, into lines: at spaces where a word would pass
// maxWidth, and between letters where a single word is wider than the line.
void BreakParagraph(const Font& font, const std::u32string& chars, std::size_t begin, std::size_t end, float scale,
                    float maxWidth, std::vector<Line>& lines) {
  const auto push = [&](std::size_t from, std::size_t to) { lines.push_back({from, to, Width(font, chars, from, to, scale)}); };
  if (maxWidth <= 0.0f) return push(begin, end);
  std::size_t lineBegin = begin, lineEnd = begin;
  std::size_t i = begin;
  while (i <= end) {
    // The next word with the spaces before it.
    std::size_t wordEnd = i;
    while (wordEnd < end && chars[wordEnd] == U' ') ++wordEnd;
    while (wordEnd < end && chars[wordEnd] != U' ') ++wordEnd;
    if (lineBegin == lineEnd || Width(font, chars, lineBegin, wordEnd, scale) <= maxWidth) {
      if (lineBegin == lineEnd) lineBegin = i;
    } else {
      push(lineBegin, lineEnd);
      lineBegin = i;
      while (lineBegin < wordEnd && chars[lineBegin] == U' ') ++lineBegin;
    }
    lineEnd = wordEnd;
    // A single word wider than the line breaks between letters.
    while (Width(font, chars, lineBegin, lineEnd, scale) > maxWidth && lineEnd - lineBegin > 1) {
      std::size_t fit = 1;
      while (lineBegin + fit < lineEnd && Width(font, chars, lineBegin, lineBegin + fit + 1, scale) <= maxWidth) ++fit;
      push(lineBegin, lineBegin + fit);
      lineBegin += fit;
    }
    if (wordEnd >= end) break;
    i = wordEnd;
  }
  push(lineBegin, lineEnd);
}

// Decodes the text (carriage returns dropped) and breaks it into the scratch's lines.
const Scratch& BreakLines(const Font& font, std::string_view text, float scale, float maxWidth) {
  Scratch& s = TheScratch();
  DecodeUtf8(text, s.chars);
  std::erase(s.chars, U'\r');
  s.lines.clear();
  std::size_t paragraph = 0;
  for (std::size_t i = 0; i <= s.chars.size(); ++i) {
    if (i < s.chars.size() && s.chars[i] != U'\n') continue;
    BreakParagraph(font, s.chars, paragraph, i, scale, maxWidth, s.lines);
    paragraph = i + 1;
  }
  return s;
}

}  // namespace

void LayoutText(const Font& font, std::string_view text, glm::vec2 min, glm::vec2 max, const TextStyle& style,
                std::vector<GlyphQuad>& quads) {
  quads.clear();
  const float scale = style.fontSize / Font::kBaseSize;
  const Scratch& s = BreakLines(font, text, scale, style.wrap ? max.x - min.x : 0.0f);
  const float lineHeight = font.lineHeight() * scale * style.lineSpacing;
  const float blockHeight = lineHeight * static_cast<float>(s.lines.size() - 1) + (font.ascent() + font.descent()) * scale;
  const int column = static_cast<int>(style.alignment) % 3;
  const int row = static_cast<int>(style.alignment) / 3;
  const float top = row == 0 ? max.y : row == 1 ? (min.y + max.y + blockHeight) * 0.5f : min.y + blockHeight;

  for (std::size_t l = 0; l < s.lines.size(); ++l) {
    const Line& line = s.lines[l];
    float pen = column == 0 ? min.x : column == 1 ? (min.x + max.x - line.width) * 0.5f : max.x - line.width;
    const float baseline = top - font.ascent() * scale - lineHeight * static_cast<float>(l);
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const char32_t c = s.chars[i];
      const Font::Glyph& g = font.Find(c);
      if (g.size.x > 0.0f) {
        const glm::vec2 origin{pen + g.offset.x * scale, baseline + g.offset.y * scale};
        quads.push_back({origin, origin + g.size * scale, &g});
      }
      pen += Advance(font, c, i + 1 < line.end ? s.chars[i + 1] : 0, scale);
    }
  }
}

glm::vec2 MeasureText(const Font& font, std::string_view text, float fontSize, float maxWidth) {
  const float scale = fontSize / Font::kBaseSize;
  const Scratch& s = BreakLines(font, text, scale, maxWidth);
  float width = 0.0f;
  for (const Line& line : s.lines) width = std::max(width, line.width);
  const float height = font.lineHeight() * scale * static_cast<float>(s.lines.size() - 1) +
                       (font.ascent() + font.descent()) * scale;
  return {width, height};
}

void DrawText(DrawList2D& list, const Font& font, std::string_view text, glm::vec2 min, glm::vec2 max,
              const TextStyle& style) {
  thread_local std::vector<GlyphQuad> quads;
  LayoutText(font, text, min, max, style, quads);
  for (const GlyphQuad& q : quads) {
    list.AddRect(q.min, q.max, style.color, font.atlas().get(), q.glyph->uvMin, q.glyph->uvMax, true);
  }
}

}  // namespace kb
