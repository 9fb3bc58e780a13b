#pragma once
// The graphics quality list: levels 0 (lowest) to kLevelCount - 1 (highest), picked by
// index at run time. The renderer reads the current level each frame: the lower levels
// draw shadows over a shorter distance, or none.
#include <string_view>

#include "platform/render/RenderFrame.h"

namespace kb::QualitySettings {

inline constexpr int kLevelCount = 6;

// The current level, kLevelCount - 1 until someone picks another.
int GetQualityLevel();
// Picks a level; an index outside the list is clamped into it.
void SetQualityLevel(int index);
std::string_view LevelName(int index);
// The share of the scene's shadow distance drawn at the current level, 0..1.
float ShadowDistanceScale();
// The share of the scene's fog distances the current level draws to: the fog closes in
// sooner on the two lowest and nothing past its end is drawn.
float DrawDistanceScale();
// How far away, a metre of an object's radius, it swaps to its lighter stand-in at the
// current level.
float StandInDistancePerRadius();
// How many times fewer frames than its camera asks a view into a texture (a mirror) is
// drawn on at the current level: 1, or 2 on the two lowest.
int TextureViewFrameStep();
// How the current level draws: the two lowest light per vertex with no shadows at 0.6 of
// the window's size, the middle two per pixel with hard shadows at three quarters of it,
// all four filtered up; the top two at full size with soft shadows and smoothed edges.
RenderQuality Rendering();

}  // namespace kb::QualitySettings
