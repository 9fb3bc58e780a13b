#pragma once
// The F4 debug view: the active scene's navigation mesh as outlines and every agent's
// route from where it is to its destination, drawn over the frame from `viewer`.
// Call between the overlay's frame begin and end.
namespace kb {

class Camera;
class Scene;

void DrawNavigationOverlay(Scene& scene, const Camera& viewer);

}  // namespace kb
