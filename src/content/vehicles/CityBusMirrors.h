#pragma once
// The bus's two rear-view mirrors: each glass of the model shows the picture of a mirror
// camera (Tolv_Mirror) looking back along its side of the bus. The pictures are small and
// refreshed every third frame, the two mirrors on different frames, so together they cost
// about as much as one small view every other frame.
#include "platform/core/Scene.h"

namespace kb::content {

inline constexpr const char* kCityBusMirrorGlass[] = {"Mirror Left Glass", "Mirror Right Glass"};
inline constexpr int kMirrorPictureWidth = 128, kMirrorPictureHeight = 216;  // the glass's shape
inline constexpr int kMirrorRefreshFrames = 3;

// Adds the mirror cameras under `body` for the glass nodes `model` has (none for the boxed bus).
void AddCityBusMirrors(Scene& scene, Transform& body, Transform* model);

}  // namespace kb::content
