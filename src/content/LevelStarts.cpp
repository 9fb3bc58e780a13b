/*
 * Names the JSON keys that fill each start pose.
 */
#include "content/LevelStarts.h"

#include "platform/core/Json.h"

namespace kb::content {

KB_JSON_FIELDS(LevelStart, position, heading)
KB_JSON_FIELDS(LevelStarts, starts)

}  // namespace kb::content
