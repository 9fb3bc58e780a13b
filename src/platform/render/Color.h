#pragma once
// Colours are RGBA floats, 0..1, as shown on screen (alpha 1 = opaque).
#include <glm/vec4.hpp>

namespace kb {

using Color = glm::vec4;

namespace Colors {
inline constexpr Color white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color yellow{1.0f, 0.92f, 0.016f, 1.0f};
inline constexpr Color gray{0.5f, 0.5f, 0.5f, 1.0f};
}  // namespace Colors

// From 0..255 components, as colours are usually written in content.
constexpr Color Rgba8(int r, int g, int b, int a = 255) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
          static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
}

}  // namespace kb
