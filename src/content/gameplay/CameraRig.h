#pragma once
// The gameplay scene's camera: the rig that follows the bus through its views, its view
// anchors on the bus, and the roadside and cinematic cameras it hands the view over to.
namespace kb {
class GameObject;
class Scene;
}  // namespace kb

namespace kb::content {

// Puts the hood and wheel anchors on `bus` and builds the rig with its view camera (tagged
// "MainCamera", carrying the audio listener). Returns the rig's root.
GameObject& BuildCameraRig(Scene& scene, GameObject& bus);

}  // namespace kb::content
