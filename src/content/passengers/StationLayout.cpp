#include "content/passengers/StationLayout.h"

#include "platform/core/Json.h"

namespace kb::content {

KB_JSON_FIELDS(StationPlace, tag, name, position, heading)
KB_JSON_FIELDS(LevelStations, stations, walkers)
KB_JSON_FIELDS(StationLayout, levels)

}  // namespace kb::content
