#pragma once
// Pieces of the menu scene, built by MenuScene.cpp.
#include "content/LoadingCard.h"
#include "platform/core/Ref.h"

#include <vector>

namespace kb {
class GameObject;
class MenuManager;
class Scene;
}  // namespace kb

namespace kb::content {

// The 3D backdrop: camera, sun, sky, the showroom stand and the four bus models on
// their turntable (yellow, red, green, blue; yellow on show).
std::vector<Ref<GameObject>> BuildMenuStage(Scene& scene);

// The city list (levels 1-10) and the off-road list (11-20), each with tabs to the other
// and a way back to `backTo`. Fills the manager's cityPanel, levelsPanel and levelsButtons.
void BuildLevelLists(GameObject& canvas, MenuManager& menu, const LoadingScreen& loading, GameObject& backTo);

}  // namespace kb::content
