#pragma once

#include "soundgen/Sound.h"

namespace kb::soundgen {

// Seamless music loops: every note tail, echo and reverb that runs past the end comes round
// into the start.
Sound GameplayMusicLoop();
Sound MenuMusicLoop();

}  // namespace kb::soundgen
