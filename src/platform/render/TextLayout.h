#pragma once
// Laying text out in a rectangle: line breaks at '\n', word wrap at the rectangle's
// width (a word longer than the line breaks between letters), nine alignments.
// Coordinates are screen pixels, y up.
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Math.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Font.h"

namespace kb {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct TextStyle {
  float fontSize = 14.0f;  // pixels, roughly the height of a line
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1.0f;
  Color color = Color::Black();
};

struct GlyphQuad {
  glm::vec2 min, max;  // screen pixels
  const Font::Glyph* glyph;
};

// The glyph boxes of `text` laid out in [min, max], into `quads` (emptied first). Laying
// out allocates nothing once the buffers have held a text as long.
void LayoutText(const Font& font, std::string_view text, glm::vec2 min, glm::vec2 max, const TextStyle& style,
                std::vector<GlyphQuad>& quads);
// Width and height the text needs; maxWidth <= 0 means no wrapping.
glm::vec2 MeasureText(const Font& font, std::string_view text, float fontSize, float maxWidth = 0.0f);
// Lays the text out and appends it to the list (one merged draw per font).
void DrawText(DrawList2D& list, const Font& font, std::string_view text, glm::vec2 min,
              glm::vec2 max, const TextStyle& style);

}  // namespace kb
