#pragma once
// Far from the camera an object may draw a lighter stand-in for its mesh. It swaps at a
// distance in proportion to its size, so a bush and a block swap at the same size on
// screen; a band either side of that distance keeps an object standing near it from
// flicking between the two as the camera creeps back and forth.
#include <glm/mat4x4.hpp>

#include "platform/render/Bounds.h"

namespace kb {

// Whether the stand-in shows this frame, given whether it showed the last one, the
// object's distance and radius, and the quality level's distance a metre of radius.
bool ShowsStandIn(bool showing, float distance, float radius, float distancePerRadius);

// Whether an object is small enough on screen for its stand-in, with the same kind of band:
// for objects spread wide and low (a village) that swap by a part's size, whose full mesh
// would otherwise be kept far out as a thin strip of thousands of triangles.
bool SmallOnScreen(bool showing, float screenShare, float smallShare);

// The share of the screen the box's outline spans, not cut at the screen's edges (an object
// beside the camera, half out of view, is still large on screen); a box reaching behind
// the eye spans the whole screen.
float ScreenShare(const glm::mat4& viewProjection, const Bounds& box);

// Whether the eye (in the world) is outside a box given in an object's own frame.
bool ViewedFromOutside(const glm::mat4& objectToWorld, const Bounds& box, const glm::vec3& eye);

}  // namespace kb
