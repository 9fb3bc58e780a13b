/*
 * Synthesises, combines and finishes clips held as plain float buffers. The generators return new
 * buffers, while the mixing, scaling and fading helpers alter the one they are given. Normalise
 * joins several of the others: it measures a clip with Peak and Loudness, reduces both to a single
 * gain and hands that to Scale before limiting.
 */
#include "soundgen/Dsp.h"

#include <algorithm>

#include "soundgen/Filters.h"

namespace kb::soundgen {

std::vector<float> WhiteNoise(std::size_t n, Rng& rng) {
  std::vector<float> x(n);
  for (float& s : x) s = rng.Noise();
  return x;
}

void Mix(std::vector<float>& dst, const std::vector<float>& src, std::ptrdiff_t at, double gain, bool wrap) {
  const auto n = static_cast<std::ptrdiff_t>(dst.size());
  // The remainder taken for wrapping would divide by zero here.
  if (n == 0) return;
  for (std::size_t i = 0; i < src.size(); ++i) {
    std::ptrdiff_t j = at + static_cast<std::ptrdiff_t>(i);
    if (wrap) {
      // The remainder keeps the sign of j, so a negative one needs n added: with n = 10, j = -3
      // stays -3 and then becomes 7. A src longer than dst goes round more than once.
      j %= n;
      if (j < 0) j += n;
    } else if (j < 0 || j >= n) {
      continue;
    }
    dst[static_cast<std::size_t>(j)] += static_cast<float>(src[i] * gain);
  }
}

namespace {

// Smooths the jump at the phase wrap over one sample on each side, dt being the phase step per
// sample. It climbs from 0 to 1 just before the wrap and from -1 back to 0 just after, so
// subtracting it brings both ends of a sawtooth's jump to 0.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

BlepOscillator::Value BlepOscillator::Next(double cycles) {
  // The square falls half a cycle after it rises, so its second correction needs the phase counted
  // from that fall.
  const double half = phase_ + 0.5 >= 1.0 ? phase_ - 0.5 : phase_ + 0.5;
  const Value v{2.0 * phase_ - 1.0 - PolyBlep(phase_, cycles),
                (phase_ < 0.5 ? 1.0 : -1.0) + PolyBlep(phase_, cycles) - PolyBlep(half, cycles)};
  phase_ += cycles;
  phase_ -= std::floor(phase_);
  return v;
}

void Scale(std::vector<float>& x, double gain) {
  for (float& s : x) s = static_cast<float>(s * gain);
}

void Multiply(std::vector<float>& x, const std::vector<float>& by) {
  for (std::size_t i = 0; i < x.size() && i < by.size(); ++i) x[i] *= by[i];
}

void FadeEdges(std::vector<float>& x, std::size_t fadeIn, std::size_t fadeOut) {
  const std::size_t n = x.size();
  for (std::size_t i = 0; i < fadeIn && i < n; ++i) x[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
  for (std::size_t i = 0; i < fadeOut && i < n; ++i) {
    x[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
  }
}

std::vector<float> Ring(int rate, double hz, double tau, double seconds, double phase) {
  std::vector<float> x(SampleCount(rate, seconds));
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    x[i] = static_cast<float>(std::sin(kTwoPi * hz * t + phase) * std::exp(-t / tau));
  }
  return x;
}

float Peak(const std::vector<float>& x) {
  float peak = 0;
  for (float s : x) peak = std::max(peak, std::abs(s));
  return peak;
}

double Mean(const std::vector<float>& x) {
  double sum = 0;
  for (float s : x) sum += s;
  return x.empty() ? 0.0 : sum / static_cast<double>(x.size());
}

double Loudness(const Sound& sound, bool loop) {
  std::vector<float> weighted = sound.samples;
  Biquad rumble = Biquad::HighPass(sound.rate, 100.0, 0.5);
  Biquad presence = Biquad::HighShelf(sound.rate, 2000.0, 3.0);
  Process(weighted, loop, [&](std::size_t, float s) { return presence(rumble(s)); });

  // Running sum of squares: power[b] - power[a] is the energy of samples a to b - 1, so a window
  // costs one subtraction.
  std::vector<double> power(weighted.size() + 1, 0.0);
  for (std::size_t i = 0; i < weighted.size(); ++i) {
    power[i + 1] = power[i] + static_cast<double>(weighted[i]) * weighted[i];
  }
  const std::size_t n = weighted.size();
  const std::size_t window = std::min(n, SampleCount(sound.rate, 0.4));
  double meanSquare = 0;
  if (loop || window == n) {
    meanSquare = n ? power[n] / static_cast<double>(n) : 0.0;
  } else {
    // A hop of 0, possible for windows under 8 samples, would never advance the loop.
    const std::size_t hop = std::max<std::size_t>(1, window / 8);
    for (std::size_t start = 0; start + window <= n; start += hop) {
      meanSquare = std::max(meanSquare, (power[start + window] - power[start]) / static_cast<double>(window));
    }
  }
  // The floor turns silence into -200 dB instead of minus infinity.
  return 10.0 * std::log10(std::max(meanSquare, 1e-20));
}

void RemoveDc(Sound& sound, bool loop) {
  Apply(sound.samples, loop, Biquad::HighPass(sound.rate, 20.0));
}

void Normalise(Sound& sound, double loudnessDb, bool loop, double ceiling, double driveDb) {
  const float peak = Peak(sound.samples);
  if (peak <= 0) return;
  // The smaller gain wins: the one that reaches the loudness, or the one that puts the peak
  // driveDb above the ceiling. With ceiling 0.8, peak 0.4 and 6 dB of drive, the gain stops near
  // 4; the peak of about 1.6 is then limited to about 0.798.
  const double gain = std::min(DbToGain(loudnessDb - Loudness(sound, loop)), ceiling / peak * DbToGain(driveDb));
  Scale(sound.samples, gain);
  if (peak * gain <= ceiling) return;
  // Linear up to half the ceiling, then a tanh shoulder that never quite reaches it.
  const double knee = 0.5 * ceiling, room = ceiling - knee;
  for (float& s : sound.samples) {
    const double a = std::abs(s);
    if (a > knee) s = static_cast<float>(std::copysign(knee + room * std::tanh((a - knee) / room), s));
  }
}

std::size_t RotateToZeroCrossing(std::vector<float>& x) {
  const std::size_t n = x.size();
  if (n < 2) return 0;
  std::size_t best = 0;
  float bestLevel = 2.0f;
  // Each crossing is rated by the larger of its two samples, and the first of equals is kept.
  // Index 0 is compared with the last sample, across the seam. With no crossing found, the clip
  // stays as it is.
  for (std::size_t i = 0; i < n; ++i) {
    const float before = x[(i + n - 1) % n];
    const float at = x[i];
    if (before < 0 && at >= 0) {
      const float level = std::max(-before, at);
      if (level < bestLevel) {
        bestLevel = level;
        best = i;
      }
    }
  }
  std::rotate(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(best), x.end());
  return best;
}

std::vector<float> Resample(const std::vector<float>& x, int fromRate, int toRate) {
  if (fromRate == toRate || x.empty()) return x;
  std::vector<float> source = x;
  if (toRate < fromRate) {
    Biquad antiAlias = Biquad::LowPass(fromRate, 0.45 * toRate);
    Biquad antiAlias2 = Biquad::LowPass(fromRate, 0.45 * toRate);
    Process(source, false, [&](std::size_t, float s) { return antiAlias2(antiAlias(s)); });
  }
  const double step = static_cast<double>(fromRate) / toRate;
  // Counts the output positions that do not pass the last source sample: 5 samples at step 2 give
  // 4 / 2 + 1 = 3, read at 0, 2 and 4.
  const auto count = static_cast<std::size_t>(static_cast<double>(source.size() - 1) / step) + 1;
  std::vector<float> out(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double pos = static_cast<double>(i) * step;
    const auto j = static_cast<std::size_t>(pos);
    const double frac = pos - static_cast<double>(j);
    const float next = j + 1 < source.size() ? source[j + 1] : source[j];
    out[i] = static_cast<float>(source[j] + (next - source[j]) * frac);
  }
  return out;
}

}  // namespace kb::soundgen
