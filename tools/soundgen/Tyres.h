#pragma once

#include "soundgen/Sound.h"

namespace kb::soundgen {

// Tyre and brake noises, all seamless loops whose volume the game rides with slip or braking.
Sound SkidAsphaltLoop();
Sound SkidGravelLoop();
Sound SkidDirtLoop();
Sound SkidGrassLoop();
Sound BrakeLoop();

}  // namespace kb::soundgen
