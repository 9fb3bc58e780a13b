#pragma once
// The font's distance-field atlas: baked from the TrueType file (slow: a distance field per
// glyph), and packed to bytes so a bake can be kept in the user's cache between runs.
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/Font.h"

namespace kb {

struct FontAtlas {
  static constexpr int kWidth = 1024;
  int height = 0;
  glm::vec2 solidUV{0.0f};
  std::vector<std::pair<char32_t, Font::Glyph>> glyphs;
  std::vector<unsigned char> alpha;  // kWidth × height, bottom-up rows
};

// Bakes every glyph of the game's character set; `fontInfo` is the stbtt_fontinfo.
FontAtlas BakeFontAtlas(const void* fontInfo, float scale);
// A hash of the font file and of everything the bake depends on.
std::uint64_t FontAtlasKey(std::span<const unsigned char> fontData);

std::vector<unsigned char> PackFontAtlas(const FontAtlas& atlas);
// Nullopt when the bytes are not a whole packed atlas.
std::optional<FontAtlas> UnpackFontAtlas(std::span<const unsigned char> bytes);

}  // namespace kb
