#pragma once
// Colour helpers for the renderer: the game's Color to and from GPU vectors, and colours
// written as 0..255 components, as content usually writes them.
#include <glm/vec4.hpp>

#include "platform/core/Math.h"

namespace kb {

inline glm::vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }
inline Color ToColor(const glm::vec4& v) { return {v.r, v.g, v.b, v.a}; }

constexpr Color Rgba8(int r, int g, int b, int a = 255) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
          static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
}

}  // namespace kb
