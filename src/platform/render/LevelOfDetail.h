#pragma once
// Far from the camera an object may draw a lighter stand-in for its mesh. It swaps at a
// distance in proportion to its size, so a bush and a block swap at the same size on
// screen; a band either side of that distance keeps an object standing near it from
// flicking between the two as the camera creeps back and forth.
namespace kb {

// Whether the stand-in shows this frame, given whether it showed the last one, the
// object's distance and radius, and the quality level's distance a metre of radius.
bool ShowsStandIn(bool showing, float distance, float radius, float distancePerRadius);

}  // namespace kb
