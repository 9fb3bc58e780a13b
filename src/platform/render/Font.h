#pragma once
// A TrueType font baked once into a signed-distance atlas, so text stays sharp at any
// size from one texture. Covers Latin-1 and the usual typographic marks; other
// characters draw as '?'.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/Texture.h"

namespace kb {

class Font {
 public:
  // Glyph metrics are in pixels at kBaseSize; scale by size / kBaseSize.
  static constexpr float kBaseSize = 48.0f;

  struct Glyph {
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // in the atlas, v up
    glm::vec2 size{0.0f};                // bitmap size including the distance padding
    glm::vec2 offset{0.0f};              // bitmap's bottom-left from the pen, y up
    float advance = 0.0f;
  };

  // Null, with the file named in the log, when the file is missing or not a font.
  static std::shared_ptr<Font> Load(const std::string& path);
  // DejaVu Sans from the game's assets (fonts/DejaVuSans.ttf), loaded once.
  static std::shared_ptr<Font> Default();

  const Glyph& Find(char32_t codepoint) const;
  float Kerning(char32_t left, char32_t right) const;
  float ascent() const { return ascent_; }    // above the baseline, at kBaseSize
  float descent() const { return descent_; }  // below the baseline (positive)
  float lineHeight() const { return ascent_ + descent_ + lineGap_; }
  const std::shared_ptr<Texture>& atlas() const { return atlas_; }
  // A fully inside texel of the atlas: plain-coloured quads drawn with it batch with text.
  glm::vec2 solidUV() const { return solidUV_; }

 private:
  Font() = default;
  std::vector<unsigned char> data_;
  std::shared_ptr<void> info_;  // stbtt_fontinfo, kept for kerning
  float scale_ = 1.0f;
  float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::shared_ptr<Texture> atlas_;
  glm::vec2 solidUV_{0.0f};
};

// Decodes UTF-8; malformed bytes come out as U+FFFD.
std::u32string DecodeUtf8(const std::string& text);
// The same into `out` (emptied first), reusing its memory.
void DecodeUtf8(std::string_view text, std::u32string& out);

}  // namespace kb
