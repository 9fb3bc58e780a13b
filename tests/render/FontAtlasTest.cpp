/*
 * Checks that a glyph atlas comes back from storage unchanged. One test loads the same font twice
 * inside a temporary cache directory and compares the two results; the other sends a small
 * hand-made atlas through PackFontAtlas and UnpackFontAtlas in memory. Both compare glyphs with
 * exact equality, so rounding a stored float would fail them.
 */
#include "platform/render/FontAtlas.h"

#include <gtest/gtest.h>

#include "kb_testing/CacheDirOverride.h"
#include "platform/core/Resources.h"

namespace kb {
namespace {

std::string FontPath() { return (Resources::Root() / "fonts" / "DejaVuSans.ttf").string(); }

// The code point is printed as a number so that a failure inside the loop over characters tells
// which one differs.
void ExpectSameGlyph(const Font::Glyph& a, const Font::Glyph& b, char32_t c) {
  EXPECT_EQ(a.uvMin, b.uvMin) << static_cast<unsigned>(c);
  EXPECT_EQ(a.uvMax, b.uvMax) << static_cast<unsigned>(c);
  EXPECT_EQ(a.size, b.size) << static_cast<unsigned>(c);
  EXPECT_EQ(a.offset, b.offset) << static_cast<unsigned>(c);
  EXPECT_EQ(a.advance, b.advance) << static_cast<unsigned>(c);
}

TEST(FontAtlas, FontFromTheCacheMatchesAFreshBake) {
  testing::CacheDirOverride cache;
  const auto baked = Font::Load(FontPath());
  ASSERT_TRUE(baked);
  // Exactly one entry shows that the first load wrote to the cache. Without this check the second
  // load could bake again and every comparison below would still pass.
  ASSERT_EQ(std::distance(std::filesystem::directory_iterator(cache.entries()), {}), 1);
  const auto cached = Font::Load(FontPath());
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->atlas()->height(), baked->atlas()->height());
  EXPECT_TRUE(cached->atlas()->pixels() == baked->atlas()->pixels());
  EXPECT_EQ(cached->solidUV(), baked->solidUV());
  for (char32_t c : {U'A', U'g', U' ', U'é', U'€', U'▲', U'\uFFFD', U'\u4E2D'}) ExpectSameGlyph(cached->Find(c), baked->Find(c), c);
}

TEST(FontAtlas, PackedBytesOfTheWrongLengthDoNotUnpack) {
  FontAtlas atlas;
  atlas.height = 2;
  atlas.solidUV = {0.25f, 0.75f};
  atlas.glyphs = {{U'a', Font::Glyph{{0.1f, 0.2f}, {0.3f, 0.4f}, {5, 6}, {-1, 2}, 7.5f}}};
  // Two rows of kWidth bytes, to agree with the height of 2 set above.
  atlas.alpha.assign(FontAtlas::kWidth * 2, 9);
  std::vector<unsigned char> bytes = PackFontAtlas(atlas);
  const auto back = UnpackFontAtlas(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->solidUV, atlas.solidUV);
  ASSERT_EQ(back->glyphs.size(), 1u);
  ExpectSameGlyph(back->glyphs[0].second, atlas.glyphs[0].second, U'a');
  EXPECT_EQ(back->alpha, atlas.alpha);

  // One byte short, one byte over and a four-byte stub must all be refused, so the length has to
  // match exactly in both directions.
  EXPECT_FALSE(UnpackFontAtlas(std::span(bytes).first(bytes.size() - 1)));
  bytes.push_back(0);
  EXPECT_FALSE(UnpackFontAtlas(bytes));
  EXPECT_FALSE(UnpackFontAtlas(std::span(bytes).first(4)));
}

}  // namespace
}  // namespace kb
