#include "platform/render/QualitySettings.h"

#include <algorithm>
#include <array>

namespace kb::QualitySettings {
namespace {

constexpr std::array<std::string_view, kLevelCount> kNames{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
constexpr std::array<float, kLevelCount> kShadowScale{0.f, 0.f, 0.5f, 0.6f, 1.f, 1.f};
constexpr std::array<float, kLevelCount> kDrawDistance{0.6f, 0.6f, 1.f, 1.f, 1.f, 1.f};
// A broadleaf tree (about 5 m from its middle to a corner) swaps at 35 m on Low, 40 m on the
// middle levels, 90 m on Ultra; a building (by a pair of bays) at 42 m on Low and 48 m on the
// middle levels, where the plain far version reads the same from the chase view.
constexpr std::array<float, kLevelCount> kStandInDistance{7.f, 7.f, 8.f, 8.f, 16.f, 18.f};
// The two lowest draw a little over a third of the window's pixels and the middle two under
// half, and filter them up: the software rasteriser's fill is most of a Low frame, and once
// the middle levels' draws were cut, their per-pixel light and shadow compare were too.
constexpr std::array<float, kLevelCount> kRenderScale{0.6f, 0.6f, 2.f / 3.f, 2.f / 3.f, 1.f, 1.f};
// A mirror's picture on the two lowest is redrawn half as often: at 60 frames a second it
// still moves ten times a second.
constexpr std::array<int, kLevelCount> kTextureViewFrameStep{2, 2, 1, 1, 1, 1};
// ... and hazes over at 0.4 of the scene's fog (the city's ends about 100 m behind the bus):
// the following traffic stays clear, the far streets behind (most of a dusk mirror's
// geometry) are left out.
constexpr std::array<float, kLevelCount> kTextureViewFog{0.4f, 0.4f, 1.f, 1.f, 1.f, 1.f};
int current = kLevelCount - 1;

}  // namespace

int GetQualityLevel() { return current; }

void SetQualityLevel(int index) { current = std::clamp(index, 0, kLevelCount - 1); }

std::string_view LevelName(int index) { return kNames.at(static_cast<std::size_t>(std::clamp(index, 0, kLevelCount - 1))); }

float ShadowDistanceScale() { return kShadowScale.at(static_cast<std::size_t>(current)); }

float DrawDistanceScale() { return kDrawDistance.at(static_cast<std::size_t>(current)); }

float StandInDistancePerRadius() { return kStandInDistance.at(static_cast<std::size_t>(current)); }

int TextureViewFrameStep() { return kTextureViewFrameStep.at(static_cast<std::size_t>(current)); }

RenderQuality Rendering() {
  return {.pixelLighting = current >= 2,
          .softShadows = current >= 4,
          .shadowMapSize = current >= 4 ? 1024 : 512,
          .antialias = current >= 4,
          .renderScale = kRenderScale.at(static_cast<std::size_t>(current)),
          .depthPrepass = current >= 2,
          // Up to the middle levels, what is under five pixels across (far wheat, far walkers) costs
          // a draw's setup for next to nothing on screen.
          .speckPixels = current < 4 ? 5.f : 3.f,
          .textureViewFog = kTextureViewFog.at(static_cast<std::size_t>(current))};
}

}  // namespace kb::QualitySettings
