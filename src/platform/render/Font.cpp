#include "platform/render/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace kb {
namespace {

constexpr int kPadding = 6;           // pixels of distance field around each glyph
constexpr unsigned char kOnEdge = 128;
constexpr float kDistanceScale = 128.0f / kPadding;
constexpr int kAtlasWidth = 1024;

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

}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    Log::Error("Font {} could not be opened (is the assets folder next to the game?)", path);
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font());
  font->data_.resize(static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg())));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(font->data_.data()), static_cast<std::streamsize>(font->data_.size()));
  auto info = std::make_shared<stbtt_fontinfo>();
  if (font->data_.size() < 12 || stbtt_InitFont(info.get(), font->data_.data(), stbtt_GetFontOffsetForIndex(font->data_.data(), 0)) == 0) {
    Log::Error("Font {} is not a TrueType font", path);
    return nullptr;
  }
  font->scale_ = stbtt_ScaleForPixelHeight(info.get(), kBaseSize);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(info.get(), &ascent, &descent, &gap);
  font->ascent_ = static_cast<float>(ascent) * font->scale_;
  font->descent_ = static_cast<float>(-descent) * font->scale_;
  font->lineGap_ = static_cast<float>(gap) * font->scale_;

  // Shelf-pack the glyph fields into a top-down bitmap, then flip it to the texture's
  // bottom-up rows.
  struct Placed { char32_t c; int x, y, w, h; Glyph glyph; };
  std::vector<Placed> placed;
  std::vector<std::vector<unsigned char>> bitmaps;
  constexpr int kSolid = 4;  // a block of "inside" at the top-left corner
  int penX = 1 + kSolid + 1, penY = 1, shelf = kSolid;
  for (char32_t c : Charset()) {
    if (c != ' ' && stbtt_FindGlyphIndex(info.get(), static_cast<int>(c)) == 0) continue;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(info.get(), static_cast<int>(c), &advance, &bearing);
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetCodepointSDF(info.get(), font->scale_, static_cast<int>(c), kPadding,
                                               kOnEdge, kDistanceScale, &w, &h, &xoff, &yoff);
    Placed p{c, 0, 0, w, h, {}};
    p.glyph.advance = static_cast<float>(advance) * font->scale_;
    p.glyph.size = {static_cast<float>(w), static_cast<float>(h)};
    p.glyph.offset = {static_cast<float>(xoff), static_cast<float>(-(yoff + h))};
    if (sdf != nullptr) {
      if (penX + w + 1 > kAtlasWidth) {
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
      bitmaps.emplace_back();
    }
    placed.push_back(p);
  }
  int height = 64;
  while (height < penY + shelf + 1) height *= 2;
  std::vector<unsigned char> alpha(static_cast<std::size_t>(kAtlasWidth) * static_cast<std::size_t>(height), 0);
  for (int y = 1; y < 1 + kSolid; ++y) {
    std::fill_n(&alpha[static_cast<std::size_t>(height - 1 - y) * kAtlasWidth + 1], kSolid, 255);
  }
  font->solidUV_ = {(1.0f + kSolid * 0.5f) / kAtlasWidth, 1.0f - (1.0f + kSolid * 0.5f) / static_cast<float>(height)};
  for (std::size_t i = 0; i < placed.size(); ++i) {
    Placed& p = placed[i];
    for (int row = 0; row < p.h && !bitmaps[i].empty(); ++row) {
      const int destRow = height - 1 - (p.y + row);
      std::copy_n(&bitmaps[i][static_cast<std::size_t>(row * p.w)], p.w,
                  &alpha[static_cast<std::size_t>(destRow) * kAtlasWidth + static_cast<std::size_t>(p.x)]);
    }
    const float W = kAtlasWidth, H = static_cast<float>(height);
    p.glyph.uvMin = {static_cast<float>(p.x) / W, 1.0f - static_cast<float>(p.y + p.h) / H};
    p.glyph.uvMax = {static_cast<float>(p.x + p.w) / W, 1.0f - static_cast<float>(p.y) / H};
    font->glyphs_[p.c] = p.glyph;
  }
  font->atlas_ = Texture::FromAlpha("FontAtlas", kAtlasWidth, height, alpha);
  font->atlas_->filter = TextureFilter::Linear;
  font->atlas_->wrap = TextureWrap::Clamp;
  font->info_ = std::move(info);
  return font;
}

std::shared_ptr<Font> Font::Default() {
  // A missing asset folder is said once by Resources, not again here.
  static std::shared_ptr<Font> font =
      Resources::RootFound() ? Load((Resources::Root() / "fonts" / "DejaVuSans.ttf").string()) : nullptr;
  return font;
}

const Font::Glyph& Font::Find(char32_t codepoint) const {
  if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
  if (auto it = glyphs_.find(U'?'); it != glyphs_.end()) return it->second;
  static const Glyph none{};
  return none;
}

float Font::Kerning(char32_t left, char32_t right) const {
  return static_cast<float>(stbtt_GetCodepointKernAdvance(static_cast<const stbtt_fontinfo*>(info_.get()),
                                                          static_cast<int>(left), static_cast<int>(right))) *
         scale_;
}

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t c = length == 1 ? b : b & (0x7F >> length);
    bool ok = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (next & 0x3F);
    }
    out.push_back(ok ? c : 0xFFFD);
    i += ok ? static_cast<std::size_t>(length) : 1;
  }
  return out;
}

}  // namespace kb
