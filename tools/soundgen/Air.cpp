/*
 * Synthesises two looping sounds by filtering seeded white noise and mixing it sample by sample.
 * The wind blends three noise streams under drifting filters, while the whistle lays a wavering
 * tone over one stream. Each function seeds its own generator, so neither depends on the other
 * having run.
 */
#include "soundgen/Air.h"

#include "soundgen/Dsp.h"
#include "soundgen/Filters.h"

namespace kb::soundgen {

Sound WindLoop() {
  // Every sweep and gust makes whole cycles in the four seconds, so the loop repeats exactly.
  constexpr int kRate = 22050;
  constexpr double kLength = 4.0;
  Rng rng(301);
  const std::size_t n = SampleCount(kRate, kLength);
  std::vector<float> rush = WhiteNoise(n, rng), rumble = WhiteNoise(n, rng), whistle = WhiteNoise(n, rng);
  Biquad rushBand = Biquad::BandPass(kRate, 500, 1.2), rumbleLow = Biquad::LowPass(kRate, 150);
  Biquad whistleBand = Biquad::BandPass(kRate, 1400, 8);
  std::vector<float> out(n);
  Process(out, true, [&](std::size_t i, float) {
    const double t = static_cast<double>(i) / kRate;
    // Over 4 s the two sines make 1 and 3 whole cycles. The sweep stays within 0.5 to 1.5, keeping
    // the rush band's centre between 250 and 750 Hz.
    const double sweep = 1 + 0.35 * std::sin(kTwoPi * 0.25 * t) + 0.15 * std::sin(kTwoPi * 0.75 * t + 1.0);
    const double gust = 0.75 + 0.25 * std::sin(kTwoPi * 0.5 * t + 0.5);
    // Retuning on every 16th sample, about 1378 times a second, follows the slow sweep without new
    // coefficients for each sample.
    if (i % 16 == 0) {
      rushBand.Retune(Biquad::BandPass(kRate, 500 * sweep, 1.2));
      whistleBand.Retune(Biquad::BandPass(kRate, 1400 * (1 + 0.1 * std::sin(kTwoPi * 0.25 * t + 2.0)), 8));
    }
    return static_cast<float>(gust * (rushBand(rush[i]) + 0.6 * rumbleLow(rumble[i]) + 0.15 * sweep * whistleBand(whistle[i])));
  });
  return {kRate, std::move(out)};
}

Sound TurboWhistleLoop() {
  // A 3.6 kHz whine with a slow waver (whole cycles in one second) over the rush of the intake.
  constexpr int kRate = 44100;
  Rng rng(302);
  const std::size_t n = SampleCount(kRate, 1.0);
  std::vector<float> air = WhiteNoise(n, rng);
  Biquad band = Biquad::BandPass(kRate, 3600, 4), hiss = Biquad::HighPass(kRate, 6000);
  Process(air, true, [&](std::size_t i, float s) {
    const double t = static_cast<double>(i) / kRate;
    // The 0.6 radian waver at 7 Hz shifts the pitch by at most 0.6 * 7 = 4.2 Hz either side of
    // 3600.
    const double phase = kTwoPi * 3600 * t + 0.6 * std::sin(kTwoPi * 7 * t);
    const double whine = std::sin(phase) + 0.15 * std::sin(2 * phase);
    return static_cast<float>(0.5 * whine + 1.2 * band(s) + 0.15 * hiss(s));
  });
  return {kRate, std::move(air)};
}

}  // namespace kb::soundgen
