#pragma once
// The touch driving controls on the in-level HUD (the panel "GameplayPanel"), hidden with
// it when the game pauses: the pedals bottom right with the handbrake and nitrous above
// them, the steering wheel or the left and right buttons bottom left, the steering-mode and
// view buttons under the pause button; and the camera in the driver's seat that the view
// button switches to. The controls show only when the vehicle settings choose touch driving.
namespace kb {
class Scene;
class Tolv_MobileButtons;
}  // namespace kb

namespace kb::content {

// Builds on the bus tagged "Player", its camera tagged "MainCamera" and the HUD panel; returns
// the controls' hub, or null (with the reason logged) when the bus or the HUD is missing.
Tolv_MobileButtons* BuildTouchControls(Scene& scene);

}  // namespace kb::content
