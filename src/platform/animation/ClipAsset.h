#pragma once
// Small JSON clips for scene parts (door leaves, the kneeling body), read through Resources:
// Resources::Load<AnimationClip>("animations/door_front_open") reads
// assets/animations/door_front_open.json:
//
//   {"name": "DoorOpen", "loop": false,
//    "channels": [{"target": "DoorLeafFront", "property": "rotation",
//                  "times": [0, 0.6], "values": [[0, 0, 0], [0, -95, 0]]}]}
//
// "property" is "position", "rotation" (Euler degrees) or "scale"; "interpolation" is "linear"
// (the default) or "step". Times must rise and each needs one value; unknown fields are refused.
#include "platform/animation/AnimationClip.h"
#include "platform/core/Resources.h"

namespace kb {

KB_JSON_READER(AnimationClip);

}  // namespace kb
