#pragma once
// The loading card: the level's number, a tip, the bar and "Loading…" on the night
// background. The menu shows it while it waits to load the chosen level; a level asked for
// on the command line shows it at once, in a scene of its own, while the level is built.
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace kb {
class GameObject;
}

namespace kb::content {

// The card's panel (built hidden) and the label the level's number goes in.
struct LoadingScreen {
  Ref<GameObject> panel;
  Ref<Text> title;
};

// The card under `canvas`, its bar filling over `fillSeconds` from the moment it is shown
// (0: full from the start).
LoadingScreen BuildLoadingCard(GameObject& canvas, float fillSeconds);

}  // namespace kb::content
