#pragma once
// A small line along the bottom of the screen while this run cannot save the player's
// progress (no data directory, a store that cannot be used, a read-only one), so the player
// learns it before playing a level for nothing.
namespace kb {
class Scene;
}

namespace kb::content {

void AddSavingNotice(Scene& scene);

}  // namespace kb::content
