#pragma once

#include <cstdint>

#include "soundgen/Sound.h"

namespace kb::soundgen {

// One steady engine layer: a six-cylinder diesel held at `rpm` under `load` (0 coasting, 1 full
// throttle), `cycles` whole engine cycles long so that it loops exactly. The rpm must make one
// cycle (two crank turns) a whole number of samples at 22050 Hz.
struct EngineLayer {
  double rpm = 700;
  int cycles = 12;
  double load = 0.3;
  std::uint64_t seed = 1;
};

Sound EngineLoop(const EngineLayer& layer);

// Starter motor cranking, the engine catching, flaring and settling to idle.
Sound EngineStart(std::uint64_t seed);

}  // namespace kb::soundgen
