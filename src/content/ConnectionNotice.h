#pragma once
// The no-connection notice: a strip along the top edge that the scene's CheckInternetCon shows
// while the device has no network. It only informs; the menu and the level go on under it.
namespace kb {
class Scene;
}

namespace kb::content {

void AddConnectionNotice(Scene& scene);

}  // namespace kb::content
