#pragma once
// What the house ads promote to this player: the next step their saved progress leaves open.
// Nothing on the first level a run plays, so a new player meets no ad on their first go.
#include <optional>

#include "platform/services/AdMediation.h"

namespace kb {

// The level just played decides the map: its next locked level, else the other map's
// furthest open level while that map still has locked ones, else nothing.
std::optional<HouseAdPromotion> NextStepForPlayer();

}  // namespace kb
