#pragma once
// The line a traffic vehicle drives round a block: the roads' centre-line corners, in the
// order driven, moved across into the right-hand lane, each corner rounded so the vehicle
// turns through it instead of pivoting on the spot.
#include <vector>

#include "platform/core/Math.h"

namespace kb::content {

struct LaneShape {
  float laneOffset = 3.5f;    // m from the centre line to the lane's middle
  float cornerRadius = 6.f;   // m of road before and after a corner given to the turn
  int pointsPerCorner = 6;    // points along each turn, its ends included
};

// Ground points [x, z] of the closed lane line, starting where the turn at `corners[0]`
// begins; the last point leads back to the first. Fewer than 3 corners make no loop (empty).
std::vector<Vec2> LaneLoop(const std::vector<Vec2>& corners, const LaneShape& shape);

}  // namespace kb::content
