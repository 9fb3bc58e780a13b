#pragma once

#include "soundgen/Sound.h"

namespace kb::soundgen {

// Moving air: the wind round the body at speed and the turbocharger's whistle (loops).
Sound WindLoop();
// Recorded at 44100 Hz: the game plays it two to three times faster than recorded.
Sound TurboWhistleLoop();

}  // namespace kb::soundgen
