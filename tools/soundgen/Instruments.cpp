/*
 * Renders single drum hits and notes, each into its own buffer at 22050 Hz. Raw noise, sines or
 * BlepOscillator waves are filtered, then shaped by a Decay or AttackDecay envelope or, for held
 * notes, by Gate. Voices that take an Rng draw from the caller's generator and advance it, so the
 * order of calls changes the noise they get.
 */
#include "soundgen/Instruments.h"

#include <array>

#include "soundgen/Dsp.h"
#include "soundgen/Filters.h"

namespace kb::soundgen::instruments {
namespace {

constexpr int kRate = 22050;

double Seconds(std::size_t i) { return static_cast<double>(i) / kRate; }

// Sustain with short attack and release at the note's end (seconds is the held length).
double Gate(double t, double seconds, double attack, double release) {
  // The release begins at `seconds` and runs past it, so callers make their buffers longer than
  // the note by at least the release. The two ramps multiply, so a note shorter than its attack
  // never reaches full level.
  return SmoothStep(0, attack, t) * (1.0 - SmoothStep(seconds, seconds + release, t));
}

}  // namespace

std::vector<float> Kick() {
  std::vector<float> x(SampleCount(kRate, 0.45));
  double phase = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = Seconds(i);
    // The pitch falls from 155 Hz towards 45 Hz, so the phase is summed step by step; computing it
    // as frequency times t would bend the sweep. The second sine is a click that fades within
    // milliseconds.
    phase += kTwoPi * (45 + 110 * Decay(t, 0.035)) / kRate;
    x[i] = static_cast<float>(std::sin(phase) * Decay(t, 0.2) + 0.3 * std::sin(kTwoPi * 1500 * t) * Decay(t, 0.002));
  }
  return x;
}

std::vector<float> Snare(Rng& rng) {
  const double seconds = 0.3;
  std::vector<float> x = WhiteNoise(SampleCount(kRate, seconds), rng);
  Biquad band = Biquad::BandPass(kRate, 2500, 0.7), lowCut = Biquad::HighPass(kRate, 900);
  Process(x, false, [&](std::size_t i, float s) { return static_cast<float>(0.8 * lowCut(band(s)) * Decay(Seconds(i), 0.09)); });
  Mix(x, Ring(kRate, 185, 0.07, seconds), 0, 0.5);
  Mix(x, Ring(kRate, 330, 0.04, seconds), 0, 0.25);
  return x;
}

std::vector<float> HiHat(Rng& rng, bool open) {
  std::vector<float> x = WhiteNoise(SampleCount(kRate, open ? 0.35 : 0.1), rng);
  Biquad high = Biquad::HighPass(kRate, 6500), air = Biquad::Peak(kRate, 9000, 1.0, 4);
  const double tau = open ? 0.12 : 0.025;
  Process(x, false, [&](std::size_t i, float s) { return static_cast<float>(air(high(s)) * Decay(Seconds(i), tau)); });
  return x;
}

std::vector<float> Shaker(Rng& rng) {
  std::vector<float> x = WhiteNoise(SampleCount(kRate, 0.12), rng);
  Biquad band = Biquad::BandPass(kRate, 5500, 1.0);
  Process(x, false, [&](std::size_t i, float s) { return static_cast<float>(band(s) * AttackDecay(Seconds(i), 0.012, 0.03)); });
  return x;
}

std::vector<float> Bass(double hz, double seconds) {
  std::vector<float> x(SampleCount(kRate, seconds + 0.05));
  BlepOscillator osc;
  Biquad tone = Biquad::LowPass(kRate, 900, 1.1);
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = Seconds(i);
    const auto v = osc.Next(hz / kRate);
    // The cutoff falls from 1160 Hz towards 260 Hz, which makes the note start bright. Updating it
    // every 16 samples saves working out the coefficients each time, and Retune keeps the filter's
    // memory so the steps do not restart it.
    if (i % 16 == 0) tone.Retune(Biquad::LowPass(kRate, 260 + 900 * Decay(t, 0.1), 1.1));
    const double body = 0.5 * v.saw + 0.3 * v.square + 0.6 * std::sin(kTwoPi * hz * t);
    x[i] = static_cast<float>(tone(static_cast<float>(body)) * Gate(t, seconds, 0.005, 0.04) * (0.8 + 0.2 * Decay(t, 0.15)));
  }
  return x;
}

std::vector<float> Pluck(double hz, double seconds, double brightness, Rng& rng) {
  // One cycle of the string in whole samples, rounded to nearest: 441 Hz gives 50. It is also the
  // modulus below, so it must not be 0.
  const auto period = static_cast<std::size_t>(kRate / hz + 0.5);
  std::vector<float> line = WhiteNoise(period, rng);
  OnePole soften(kRate, 800 + 7000 * brightness);
  for (float& s : line) s = soften(s);
  std::vector<float> x(SampleCount(kRate, seconds + 0.1));
  float previous = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    float& cell = line[i % period];
    const float out = cell;
    // Averaging neighbouring samples on every pass wears the high partials away first, as on a
    // real string, and 0.996 makes the whole tone die out. `previous` must hold the value read
    // before this overwrite.
    cell = 0.996f * 0.5f * (cell + previous);
    previous = out;
    x[i] = static_cast<float>(out * Gate(Seconds(i), seconds, 0.001, 0.08));
  }
  return x;
}

std::vector<float> Keys(double hz, double seconds) {
  std::vector<float> x(SampleCount(kRate, seconds + 0.3));
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = Seconds(i);
    // The modulator runs at the note's own frequency, so the partials stay harmonic. As the index
    // sinks from 1.7 towards 0.3, the tone mellows.
    const double index = 0.3 + 1.4 * Decay(t, 0.25);
    const double modulator = std::sin(kTwoPi * hz * t);
    const double tine = 0.08 * std::sin(kTwoPi * hz * 14 * t) * Decay(t, 0.02);
    x[i] = static_cast<float>((std::sin(kTwoPi * hz * t + index * modulator) + tine) * Decay(t, 1.1) *
                              Gate(t, seconds, 0.003, 0.25));
  }
  return x;
}

std::vector<float> Pad(const std::vector<double>& hz, double seconds) {
  // The offsets differ in size so that the voices beat at different rates: at 220 Hz the outer two
  // sit 0.88 Hz below and 0.99 Hz above the middle one.
  constexpr std::array<double, 3> kDetune{-0.004, 0.0, 0.0045};
  std::vector<float> x(SampleCount(kRate, seconds + 0.6));
  for (std::size_t n = 0; n < hz.size(); ++n) {
    for (std::size_t d = 0; d < kDetune.size(); ++d) {
      BlepOscillator osc(0.31 * static_cast<double>(n * 3 + d));
      for (std::size_t i = 0; i < x.size(); ++i) x[i] += static_cast<float>(osc.Next(hz[n] * (1 + kDetune[d]) / kRate).saw);
    }
  }
  Biquad warm = Biquad::LowPass(kRate, 1600, 0.7), warmer = Biquad::LowPass(kRate, 2400, 0.6);
  Process(x, false, [&](std::size_t i, float s) {
    // Dividing by the number of saws, 12 for a four-note chord, keeps large chords from growing
    // louder in peak.
    return static_cast<float>(warmer(warm(s)) * Gate(Seconds(i), seconds, 0.2, 0.5) / static_cast<double>(hz.size() * kDetune.size()));
  });
  return x;
}

}  // namespace kb::soundgen::instruments
