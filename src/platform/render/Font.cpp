/*
 * Turns a TrueType file into metrics, a glyph table and an atlas texture, and decodes UTF-8 text
 * into the code points that Find and Kerning take. Load reads the file, then takes the atlas from
 * the bake cache or bakes and stores it. Kerning still reads the font's own tables, so the file's
 * bytes stay in memory as long as the font.
 */
#include "platform/render/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "platform/core/BakeCache.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/FontAtlas.h"

namespace kb {

std::shared_ptr<Font> Font::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    Log::Error("Font {} could not be opened (is the assets folder next to the game?)", path);
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font());
  // The file was opened at its end, so tellg gives its size; a failed tellg gives -1, which
  // becomes an empty buffer and is refused below.
  font->data_.resize(static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg())));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(font->data_.data()), static_cast<std::streamsize>(font->data_.size()));
  auto info = std::make_shared<stbtt_fontinfo>();
  // The length is tested first, so the 12-byte header is there before stb_truetype reads it. The
  // info then points into data_, which must not be resized afterwards.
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

  const std::uint64_t key = FontAtlasKey(font->data_);
  std::optional<FontAtlas> atlas;
  // A cached entry that doesn't unpack leaves `atlas` empty, so it is baked again and written
  // under the same key.
  if (auto cached = BakeCache::Read("font-atlas", key)) atlas = UnpackFontAtlas(*cached);
  if (!atlas) {
    atlas = BakeFontAtlas(info.get(), font->scale_);
    BakeCache::Write("font-atlas", key, PackFontAtlas(*atlas));
  }
  font->solidUV_ = atlas->solidUV;
  font->glyphs_.insert(atlas->glyphs.begin(), atlas->glyphs.end());
  font->atlas_ = Texture::FromAlpha("FontAtlas", FontAtlas::kWidth, atlas->height, atlas->alpha);
  font->atlas_->filter = TextureFilter::Linear;
  font->atlas_->wrap = TextureWrap::Clamp;
  font->info_ = std::move(info);
  return font;
}

// The first result is kept for the whole run, even a null one.
std::shared_ptr<Font> Font::Default() {
  // A missing asset folder is said once by Resources, not again here.
  static std::shared_ptr<Font> font =
      Resources::RootFound() ? Load((Resources::Root() / "fonts" / "DejaVuSans.ttf").string()) : nullptr;
  return font;
}

const Font::Glyph& Font::Find(char32_t codepoint) const {
  if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
  if (auto it = glyphs_.find(U'?'); it != glyphs_.end()) return it->second;
  // Static, because the caller gets a reference; its zero size and advance draw nothing and don't
  // move the pen.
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
  DecodeUtf8(text, out);
  return out;
}

void DecodeUtf8(std::string_view text, std::u32string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the sequence length; 0 marks a byte that can't start one,
    // such as a stray continuation byte.
    int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The shift leaves the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
    // Example: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    char32_t c = length == 1 ? b : b & (0x7F >> length);
    bool ok = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (next & 0x3F);
    }
    out.push_back(ok ? c : 0xFFFD);
    // A broken sequence skips only its first byte, so a good character after it survives: C3 41
    // gives U+FFFD and then 'A'.
    i += ok ? static_cast<std::size_t>(length) : 1;
  }
}

}  // namespace kb
