#pragma once

#include <vector>

#include "soundgen/Random.h"

namespace kb::soundgen::instruments {

// One note or hit each, at 22050 Hz, ready to be placed in an arrangement.
std::vector<float> Kick();
std::vector<float> Snare(Rng& rng);
std::vector<float> HiHat(Rng& rng, bool open);
std::vector<float> Shaker(Rng& rng);
std::vector<float> Bass(double hz, double seconds);
// Plucked string (a delay line that loses its highs each pass); brightness 0..1.
std::vector<float> Pluck(double hz, double seconds, double brightness, Rng& rng);
// Electric-piano tone from two-operator frequency modulation.
std::vector<float> Keys(double hz, double seconds);
// Soft chord of detuned saws with slow attack and release.
std::vector<float> Pad(const std::vector<double>& hz, double seconds);

}  // namespace kb::soundgen::instruments
