#pragma once

#include "soundgen/Sound.h"

namespace kb::soundgen {

// Horns, beeps, clicks and chimes: the tonal signals of the bus, the traffic and the game.
struct HornVoice {
  double lowHz;
  double highHz;
  double seconds;
};

Sound Horn(const HornVoice& voice);
Sound ReverseBeepLoop();
Sound TimeWarning();
Sound IndicatorClick();
Sound StationChime();

}  // namespace kb::soundgen
