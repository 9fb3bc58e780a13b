/*
 * Fills textures with shapes worked out in code, the shape in the alpha and its brightness in the
 * colour. FromDistance and Sampled both hand a drawing lambda to Cached, which runs it only when
 * the bake cache has no fitting entry. The distance helpers return plain numbers, so they combine
 * freely before a filler or Step turns the result into coverage.
 */
#include "content/gameplay/Drawing.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include <glm/geometric.hpp>

#include "platform/core/BakeCache.h"
#include "platform/render/Texture.h"

namespace kb::content::drawing {
namespace {

constexpr int kSamples = 4;  // per axis
// Raised whenever the filling below changes, so every picture's older cache entry misses.
constexpr std::int32_t kFillVersion = 1;

// Part of the cache key, so a FromDistance picture and a Sampled one with equal name, version and
// size keep separate entries.
enum class Fill : std::int32_t { Distance, Sampled };

// The picture from the bake cache, or drawn by `draw` into a clear texture and stored there.
std::shared_ptr<Texture> Cached(std::string name, Fill fill, int version, int width, int height,
                                const std::function<void(Texture&)>& draw) {
  auto texture = std::make_shared<Texture>(name, width, height, Color::Clear());
  texture->filter = TextureFilter::Linear;
  texture->wrap = TextureWrap::Clamp;
  const std::int32_t parameters[] = {kFillVersion, static_cast<std::int32_t>(fill), version, width, height};
  std::uint64_t key = BakeCache::Hash({reinterpret_cast<const unsigned char*>(parameters), sizeof parameters});
  key = BakeCache::Hash({reinterpret_cast<const unsigned char*>(name.data()), name.size()}, key);
  // An entry whose byte count differs from this texture's counts as a miss and is drawn again.
  if (auto bytes = BakeCache::Read("picture", key); bytes && bytes->size() == texture->pixels().size()) {
    texture->mutablePixels() = std::move(*bytes);
    return texture;
  }
  draw(*texture);
  BakeCache::Write("picture", key, texture->pixels());
  return texture;
}

}  // namespace

std::shared_ptr<Texture> FromDistance(std::string name, int version, int size, const Distance& distance) {
  return Cached(std::move(name), Fill::Distance, version, size, size, [&](Texture& texture) {
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const glm::vec2 p{static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half};
        // The edge fades over one pixel: distance -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
        const float coverage = std::clamp(0.5f - distance(p), 0.f, 1.f);
        texture.SetPixel(x, y, {1.f, 1.f, 1.f, coverage});
      }
    }
  });
}

std::shared_ptr<Texture> Sampled(std::string name, int version, int width, int height, const Shape& shape) {
  return Cached(std::move(name), Fill::Sampled, version, width, height, [&](Texture& texture) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        float cover = 0.f, light = 0.f;
        for (int s = 0; s < kSamples * kSamples; ++s) {
          const glm::vec2 p{(static_cast<float>(x) + (static_cast<float>(s % kSamples) + 0.5f) / kSamples) / w * 2.f - 1.f,
                            (static_cast<float>(y) + (static_cast<float>(s / kSamples) + 0.5f) / kSamples) / h * 2.f - 1.f};
          const Ink ink = shape(p);
          cover += ink.cover;
          light += ink.cover * ink.shade;
        }
        // Brightness is averaged over the covered samples only, so edges fade without darkening: 8
        // of 16 samples at shade 1 give shade 1 and alpha 0.5. Uncovered pixels skip the division
        // by zero.
        const float shade = cover > 0.f ? light / cover : 0.f;
        texture.SetPixel(x, y, {shade, shade, shade, cover / (kSamples * kSamples)});
      }
    }
  });
}

Ink Step(bool in) { return {in ? 1.f : 0.f, 1.f}; }

float Circle(glm::vec2 p, float radius) { return glm::length(p) - radius; }

float RoundedBox(glm::vec2 p, glm::vec2 half, float radius) {
  // Measures from the box shrunk by the radius, then takes the radius off again. With half width
  // 1, radius 0.3 and p at (1, 0), q.x is 0.3 and the result 0, on the edge.
  const glm::vec2 q = glm::abs(p) - half + glm::vec2(radius);
  return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float width) {
  const glm::vec2 ab = b - a;
  // Nearest point along the bar, held between its ends; a and b must differ, as their squared
  // distance is the divisor.
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
  return glm::length(p - a - ab * t) - width * 0.5f;
}

float Union(float a, float b) { return std::min(a, b); }
// Negating b swaps its inside and outside.
float Cut(float a, float b) { return std::max(a, -b); }

}  // namespace kb::content::drawing
