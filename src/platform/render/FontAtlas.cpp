/*
 * Bakes a fixed set of characters into one signed-distance bitmap, and converts the result to
 * bytes and back for the bake cache. BakeFontAtlas works in two passes: it places every glyph
 * first, since the atlas height is known only then, and afterwards copies the bitmaps and works
 * out their UVs. FontAtlasKey hashes the settings, the character set and the font's bytes, so a
 * change to one of them leads to another cache entry. PackFontAtlas and UnpackFontAtlas must agree
 * on the layout.
 */
#include "platform/render/FontAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "platform/core/BakeCache.h"

namespace kb {
namespace {

constexpr int kPadding = 6;           // pixels of distance field around each glyph
constexpr unsigned char kOnEdge = 128;
// The field falls from 128 on the outline to 0 at kPadding pixels outside it, about 21.3 a pixel:
// 3 pixels out reads 64. Inside, it rises until it saturates at 255.
constexpr float kDistanceScale = 128.0f / kPadding;
constexpr int kSolid = 4;  // a block of "inside" at the top-left corner
// Raised whenever the bake or the packed layout changes, so older cache entries miss.
constexpr std::uint32_t kBakeVersion = 1;

// The order here is the packing order and is hashed into the key. The gap from 127 to 159 holds
// control codes, which have no picture.
std::vector<char32_t> Charset() {
  std::vector<char32_t> set;
  for (char32_t c = 32; c < 127; ++c) set.push_back(c);
  for (char32_t c = 160; c < 256; ++c) set.push_back(c);
  for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC,
                     0x2190, 0x2191, 0x2192, 0x2193, 0x25B2, 0x25BA, 0x25BC, 0x25C4, 0x2713, 0xFFFD}) {
    set.push_back(c);
  }
  return set;
}

// The span only points at `value`, so it must be used while that object lives; a temporary lasts
// until the end of the full expression.
template <class T>
std::span<const unsigned char> BytesOf(const T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  return {reinterpret_cast<const unsigned char*>(&value), sizeof(T)};
}

// The packed form: the fixed fields, the glyph table, then the atlas texels.
struct PackedHead {
  std::int32_t height;
  glm::vec2 solidUV;
  std::uint32_t glyphCount;
};
struct PackedGlyph {
  char32_t codepoint;
  Font::Glyph glyph;
};

}  // namespace

FontAtlas BakeFontAtlas(const void* fontInfo, float scale) {
  const auto* info = static_cast<const stbtt_fontinfo*>(fontInfo);
  // Shelf-pack the glyph fields into a top-down bitmap, then flip it to the texture's
  // bottom-up rows.
  struct Placed { char32_t c; int x, y, w, h; Font::Glyph glyph; };
  std::vector<Placed> placed;
  std::vector<std::vector<unsigned char>> bitmaps;
  // The pen starts at column 6, past the solid block in columns 1 to 4 and an empty column. The
  // shelf starts at the block's height, so the next shelf clears it too.
  int penX = 1 + kSolid + 1, penY = 1, shelf = kSolid;
  for (char32_t c : Charset()) {
    // A character the font lacks is left out, and Font::Find then falls back to '?'. The space is
    // exempt, as its advance is needed even without a picture.
    if (c != ' ' && stbtt_FindGlyphIndex(info, static_cast<int>(c)) == 0) continue;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(info, static_cast<int>(c), &advance, &bearing);
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetCodepointSDF(info, scale, static_cast<int>(c), kPadding, kOnEdge, kDistanceScale,
                                               &w, &h, &xoff, &yoff);
    Placed p{c, 0, 0, w, h, {}};
    p.glyph.advance = static_cast<float>(advance) * scale;
    p.glyph.size = {static_cast<float>(w), static_cast<float>(h)};
    // stb_truetype measures yoff downwards from the baseline to the bitmap's top, so the bottom is
    // at yoff + h, negated for y up. Example: yoff -30 and h 40 give -10, ten pixels below the
    // baseline.
    p.glyph.offset = {static_cast<float>(xoff), static_cast<float>(-(yoff + h))};
    if (sdf != nullptr) {
      // The extra texel leaves a gap between neighbours, so linear filtering doesn't mix one
      // glyph's edge into the next.
      if (penX + w + 1 > FontAtlas::kWidth) {
        penX = 1;
        penY += shelf + 1;
        shelf = 0;
      }
      p.x = penX;
      p.y = penY;
      penX += w + 1;
      shelf = std::max(shelf, h);
      bitmaps.emplace_back(sdf, sdf + static_cast<std::ptrdiff_t>(w) * h);
      stbtt_FreeSDF(sdf, nullptr);
    } else {
      // A blank glyph still gets an empty entry, because the copy pass pairs placed[i] with
      // bitmaps[i].
      bitmaps.emplace_back();
    }
    placed.push_back(p);
  }
  FontAtlas atlas;
  constexpr int W = FontAtlas::kWidth;
  // Doubles from 64 until the last shelf and its border fit: penY 100 with a shelf of 40 needs 141
  // rows and gets 256.
  int height = 64;
  while (height < penY + shelf + 1) height *= 2;
  atlas.height = height;
  atlas.alpha.assign(static_cast<std::size_t>(W) * static_cast<std::size_t>(height), 0);
  for (int y = 1; y < 1 + kSolid; ++y) {
    std::fill_n(&atlas.alpha[static_cast<std::size_t>(height - 1 - y) * W + 1], kSolid, 255);
  }
  // The middle of the 4 by 4 block, 3 texels in from the left and the top, so that linear
  // filtering reads only texels of 255.
  atlas.solidUV = {(1.0f + kSolid * 0.5f) / W, 1.0f - (1.0f + kSolid * 0.5f) / static_cast<float>(height)};
  for (std::size_t i = 0; i < placed.size(); ++i) {
    Placed& p = placed[i];
    for (int row = 0; row < p.h && !bitmaps[i].empty(); ++row) {
      const int destRow = height - 1 - (p.y + row);
      std::copy_n(&bitmaps[i][static_cast<std::size_t>(row * p.w)], p.w,
                  &atlas.alpha[static_cast<std::size_t>(destRow) * W + static_cast<std::size_t>(p.x)]);
    }
    const float H = static_cast<float>(height);
    // The v axis runs up while p.y counts down from the top, so the glyph's lower edge gives the
    // smaller v. Example: at height 256, y 1 and h 40 span v from about 0.840 to 0.996.
    p.glyph.uvMin = {static_cast<float>(p.x) / W, 1.0f - static_cast<float>(p.y + p.h) / H};
    p.glyph.uvMax = {static_cast<float>(p.x + p.w) / W, 1.0f - static_cast<float>(p.y) / H};
    atlas.glyphs.emplace_back(p.c, p.glyph);
  }
  return atlas;
}

std::uint64_t FontAtlasKey(std::span<const unsigned char> fontData) {
  // Each member is four bytes wide, so the struct has no padding whose stray contents could change
  // the hash.
  struct Parameters {
    std::uint32_t version = kBakeVersion;
    std::int32_t padding = kPadding, onEdge = kOnEdge, width = FontAtlas::kWidth, solid = kSolid;
    float distanceScale = kDistanceScale, baseSize = Font::kBaseSize;
  } parameters;
  const std::vector<char32_t> charset = Charset();
  std::uint64_t key = BakeCache::Hash(BytesOf(parameters));
  key = BakeCache::Hash({reinterpret_cast<const unsigned char*>(charset.data()), charset.size() * sizeof(char32_t)}, key);
  return BakeCache::Hash(fontData, key);
}

std::vector<unsigned char> PackFontAtlas(const FontAtlas& atlas) {
  std::vector<unsigned char> bytes;
  const PackedHead head{atlas.height, atlas.solidUV, static_cast<std::uint32_t>(atlas.glyphs.size())};
  const auto append = [&bytes](std::span<const unsigned char> part) { bytes.insert(bytes.end(), part.begin(), part.end()); };
  append(BytesOf(head));
  for (const auto& [codepoint, glyph] : atlas.glyphs) append(BytesOf(PackedGlyph{codepoint, glyph}));
  append(atlas.alpha);
  return bytes;
}

std::optional<FontAtlas> UnpackFontAtlas(std::span<const unsigned char> bytes) {
  PackedHead head{};
  if (bytes.size() < sizeof head) return std::nullopt;
  std::memcpy(&head, bytes.data(), sizeof head);
  // The head's numbers are bounded before they enter the size sum below.
  if (head.height <= 0 || head.height > 16 * FontAtlas::kWidth || head.glyphCount > 0x10000) return std::nullopt;
  const std::size_t texels = static_cast<std::size_t>(FontAtlas::kWidth) * static_cast<std::size_t>(head.height);
  // The length must match exactly, so a cut-off or overlong entry is refused, and the reads below
  // need no checks of their own.
  if (bytes.size() != sizeof head + head.glyphCount * sizeof(PackedGlyph) + texels) return std::nullopt;
  FontAtlas atlas;
  atlas.height = head.height;
  atlas.solidUV = head.solidUV;
  const unsigned char* at = bytes.data() + sizeof head;
  for (std::uint32_t i = 0; i < head.glyphCount; ++i, at += sizeof(PackedGlyph)) {
    PackedGlyph packed{};
    // Copied rather than cast, as the byte buffer promises no alignment for a PackedGlyph.
    std::memcpy(&packed, at, sizeof packed);
    atlas.glyphs.emplace_back(packed.codepoint, packed.glyph);
  }
  // After the last glyph, exactly the atlas texels remain.
  atlas.alpha.assign(at, bytes.data() + bytes.size());
  return atlas;
}

}  // namespace kb
