/*
 * Binds the traffic structs' fields to JSON and looks up a level's map.
 */
#include "content/traffic/TrafficData.h"

#include "platform/core/Json.h"

namespace kb::content {

KB_JSON_FIELDS(TrafficKind, model, size, speed)
KB_JSON_FIELDS(TrafficVehicleData, kind, paint)
KB_JSON_FIELDS(CropFieldData, rect, spacing)
KB_JSON_FIELDS(MapTrafficData, levels, laneOffset, cornerRadius, paths, vehicles, fields, harvesterPaint)
KB_JSON_FIELDS(TrafficData, kinds, maps)

const MapTrafficData* MapOfLevel(const TrafficData& data, int level) {
  // Key order decides between overlapping ranges, and the result points into `data`, which must
  // outlive it.
  for (const auto& [name, map] : data.maps)
    if (level >= map.levels[0] && level <= map.levels[1]) return &map;
  return nullptr;
}

}  // namespace kb::content
