/*
 * Reads the station layout asset for one level at a time and counts that level's served stations
 * in a scene. The count takes its tags from the same lookup, so a level without stations counts
 * zero.
 */
#include "content/passengers/StationLayout.h"

#include <algorithm>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace kb::content {

KB_JSON_FIELDS(StationPlace, tag, name, position, heading)
KB_JSON_FIELDS(LevelStations, stations)
KB_JSON_FIELDS(StationLayout, levels)

Vec3 StationVolumeCentre(const StationPlace& place) {
  // Heading 90 turns forward to +x, so a station at x = 10 has its centre at x = 13.
  const Vec3 forward = Euler(0.f, place.heading, 0.f) * Axis::forward;
  return Vec3(place.position[0], place.position[1], place.position[2]) + forward * 3.f + Vec3(0.f, 1.5f, 0.f);
}

std::vector<StationPlace> StationsOf(int level) {
  try {
    const auto layout = Resources::Load<StationLayout>(kStationLayoutAsset);
    // Levels count from 1: level 1 reads entry 0.
    if (level >= 1 && level <= static_cast<int>(layout->levels.size()))
      return layout->levels[static_cast<std::size_t>(level - 1)].stations;
    Log::Error("{} has no stations for level {}", kStationLayoutAsset, level);
  } catch (const ContentFault& fault) {
    Log::Error("the station layout could not be read ({}); the level has no stations", fault.what());
  }
  return {};
}

int StationsServed(const Scene& scene, int level) {
  std::vector<std::string> tags;
  for (const StationPlace& place : StationsOf(level)) tags.push_back(place.tag);
  int served = 0;
  // Matched by tag and the object's own switch, so two switched-off objects sharing a tag count
  // twice.
  for (const auto& object : scene.objects())
    if (!object->activeSelf() && std::find(tags.begin(), tags.end(), object->tag()) != tags.end()) ++served;
  return served;
}

}  // namespace kb::content
