#pragma once

#include "soundgen/Sound.h"

namespace kb::soundgen {

// Collisions and the exhaust's back-fire.
Sound CrashThud();
Sound CrashMetal();
Sound CrashGlass();
Sound ExhaustPop(int variant);

}  // namespace kb::soundgen
