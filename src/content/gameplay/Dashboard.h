#pragma once
// The bus's dashboard on the in-level HUD: the instrument cluster bottom-centre (revolution
// and speed gauges, gear, warning lamps, turn signals), the option buttons along the left
// and right edges and under the countdown, and the card of tint sliders.
namespace kb {
class GameObject;
class Scene;
class Tolv_DashboardInputs;
}  // namespace kb

namespace kb::content {

// Builds it on `hud`, showing the bus tagged "Player". Without a bus it logs and builds nothing.
Tolv_DashboardInputs* BuildDashboard(Scene& scene, GameObject& hud);

}  // namespace kb::content
