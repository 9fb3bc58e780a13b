#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

#include "soundgen/Random.h"
#include "soundgen/Sound.h"

namespace kb::soundgen {

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

inline double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
inline double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

// Envelope shapes, t in seconds from the start of the event; zero before it.
inline double Decay(double t, double tau) { return t < 0 ? 0.0 : std::exp(-t / tau); }
inline double AttackDecay(double t, double attack, double tau) {
  if (t < 0) return 0.0;
  return t < attack ? t / attack : std::exp(-(t - attack) / tau);
}
// Smooth 0 → 1 over [start, end].
inline double SmoothStep(double start, double end, double t) {
  const double u = std::clamp((t - start) / (end - start), 0.0, 1.0);
  return u * u * (3 - 2 * u);
}

std::vector<float> WhiteNoise(std::size_t n, Rng& rng);

// Adds src × gain into dst starting at sample `at`; with wrap the part past the end (or before
// the start) lands at the other end, which is how tails of a looping clip flow into its start.
void Mix(std::vector<float>& dst, const std::vector<float>& src, std::ptrdiff_t at, double gain = 1.0,
         bool wrap = false);
void Scale(std::vector<float>& x, double gain);
void Multiply(std::vector<float>& x, const std::vector<float>& by);

// Band-limited sawtooth and square (polyBLEP), so bright tones stay clean at 22050 Hz.
class BlepOscillator {
 public:
  explicit BlepOscillator(double phase = 0.0) : phase_(phase) {}
  struct Value {
    double saw;
    double square;
  };
  // The waveform at the current phase, then advances by `cycles` (frequency / rate).
  Value Next(double cycles);

 private:
  double phase_;
};

// Short linear fades that make a one-shot start and end on silence.
void FadeEdges(std::vector<float>& x, std::size_t fadeIn, std::size_t fadeOut);

// A damped sine burst: the ring of a struck body, a valve thump, a bell partial.
std::vector<float> Ring(int rate, double hz, double tau, double seconds, double phase = 0.0);

float Peak(const std::vector<float>& x);
double Mean(const std::vector<float>& x);

// Loudness in dB relative to full scale of a clip as a listener would rank it: a gentle
// ear-like weighting (rumble below 100 Hz counts less, presence above 2 kHz a little more), then
// the mean power of a loop, or of the loudest 400 ms of a one-shot.
double Loudness(const Sound& sound, bool loop);

// Removes DC and sub-audible drift with a 20 Hz high-pass.
void RemoveDc(Sound& sound, bool loop);

// Brings the clip to a loudness without letting its peak pass `ceiling`. A peaky clip (a bang,
// a pulsing engine) may be driven up to `driveDb` past the point where its peak meets the
// ceiling; a soft limiter then rounds those peaks off.
void Normalise(Sound& sound, double loudnessDb, bool loop, double ceiling, double driveDb = 0.0);

// Turns a looping clip so that it starts on the rising zero crossing nearest to silence; the
// clip still holds the same cycle, so its end now leads into its start through that crossing.
std::size_t RotateToZeroCrossing(std::vector<float>& x);

// Linear-interpolating rate conversion, preceded by a low-pass when going down.
std::vector<float> Resample(const std::vector<float>& x, int fromRate, int toRate);

}  // namespace kb::soundgen
