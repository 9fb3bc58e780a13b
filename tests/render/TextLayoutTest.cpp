#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"

namespace kb {
namespace {

struct Laid {
  std::size_t glyphs = 0;
  std::size_t lines = 0;  // distinct rows the glyphs stand on
  float right = 0.0f;     // the right edge of the widest line
};

Laid Lay(const Font& font, const std::string& text, float width, bool wrap = true) {
  TextStyle style;
  style.fontSize = 20.0f;
  style.wrap = wrap;
  std::vector<GlyphQuad> quads;
  LayoutText(font, text, {0.0f, 0.0f}, {width, 400.0f}, style, quads);
  Laid laid;
  std::set<float> rows;
  for (const GlyphQuad& q : quads) {
    // Glyphs of one line share a baseline: where the box sits less the glyph's own offset.
    rows.insert(std::round(q.min.y - q.glyph->offset.y * style.fontSize / Font::kBaseSize));
    laid.right = std::max(laid.right, q.max.x);
  }
  laid.glyphs = quads.size();
  laid.lines = rows.size();
  return laid;
}

// Breaks at spaces where the next word would pass the width, between letters where one word
// is wider than the line, and at every '\n'; carriage returns are dropped.
TEST(TextLayout, BreaksLinesAtSpacesLettersAndNewlines) {
  const auto font = Font::Default();
  ASSERT_NE(font, nullptr);
  const float word = MeasureText(*font, "word", 20.0f).x;
  const float space = MeasureText(*font, "word word", 20.0f).x - 2.0f * word;
  struct Case {
    std::string text;
    float width;
    bool wrap;
    std::size_t lines;
  };
  const Case cases[] = {
      {"word word word word", 1000.0f, true, 1},
      {"word word word word", 2.0f * word + space + 1.0f, true, 2},
      {"word word word word", 2.0f * word + space + 1.0f, false, 1},
      {"wordwordwordword", 2.0f * word + 1.0f, true, 2},
      {"word\nword\r\nword", 1000.0f, true, 3},
  };
  for (const Case& c : cases) {
    const Laid laid = Lay(*font, c.text, c.width, c.wrap);
    EXPECT_EQ(laid.lines, c.lines) << c.text << " in " << c.width;
    if (c.wrap) {
      EXPECT_LE(laid.right, c.width + 0.5f) << c.text;
    }
    std::size_t letters = 0;
    for (char ch : c.text) letters += ch != ' ' && ch != '\n' && ch != '\r';
    EXPECT_EQ(laid.glyphs, letters) << c.text;
  }
  // A layout after a longer one is the same as laid out first.
  const Laid fresh = Lay(*font, "word word", 1000.0f);
  Lay(*font, "word word word word word word word word word word word", 2.0f * word);
  const Laid again = Lay(*font, "word word", 1000.0f);
  EXPECT_EQ(again.glyphs, fresh.glyphs);
  EXPECT_EQ(again.lines, fresh.lines);
  EXPECT_EQ(again.right, fresh.right);
  EXPECT_GT(MeasureText(*font, "word\nword", 20.0f).y, MeasureText(*font, "word", 20.0f).y);
}

}  // namespace
}  // namespace kb
