#include "soundgen/Engine.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "soundgen/Dsp.h"
#include "soundgen/Filters.h"

namespace kb::soundgen {
namespace {

constexpr int kRate = 22050;
constexpr int kCylinders = 6;
// Firing order 1-5-3-6-2-4, zero-based: the cylinder that fires in each sixth of a cycle.
constexpr std::array<int, kCylinders> kFiringOrder{0, 4, 2, 5, 1, 3};
constexpr std::size_t kRetuneEvery = 32;  // samples between filter updates of a one-shot

// Per-sample controls of a rendering: engine cycles since the start, and load.
struct Controls {
  std::vector<double> cycle;
  std::vector<double> load;
};

// How much the `firing`-th firing of the clip differs from its cylinder's usual: fixed per
// cylinder (a little unequal filling and timing) plus a small random part per firing. Unequal
// cylinders are what put the half orders between the firing harmonics and make a diesel lope.
struct Firing {
  double strength;
  double delay;  // fraction of the firing interval
};

class FiringTable {
 public:
  FiringTable(std::uint64_t firings, std::uint64_t seed) : firings_(firings), seed_(seed) {
    Rng rng(seed);
    for (std::size_t c = 0; c < kCylinders; ++c) {
      strength_[c] = rng.Range(0.78, 1.22);
      delay_[c] = rng.Range(-0.03, 0.03);
    }
  }
  Firing At(std::int64_t index) const {
    const auto wrapped = static_cast<std::uint64_t>(index < 0 ? index + static_cast<std::int64_t>(firings_) : index) % firings_;
    const auto cylinder = static_cast<std::size_t>(kFiringOrder[wrapped % kCylinders]);
    return {strength_[cylinder] * (0.92 + 0.16 * HashUnit(seed_, wrapped)), delay_[cylinder]};
  }

 private:
  std::uint64_t firings_;
  std::uint64_t seed_;
  std::array<double, kCylinders> strength_{};
  std::array<double, kCylinders> delay_{};
};

// The pressure pulses of the firings (a fast rise and a short decay, sharper under load) into
// the exhaust: the pulse train carries the firing frequency and its harmonics, the pipe's
// resonances and a load-dependent roll-off colour them.
std::vector<float> Firings(const Controls& c, bool loop, const FiringTable& table) {
  const std::size_t n = c.cycle.size();
  std::vector<float> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double slots = c.cycle[i] * kCylinders;
    const auto slot = static_cast<std::int64_t>(std::floor(slots));
    const std::size_t j = std::min(i, n - 2);
    const double interval = 1.0 / ((c.cycle[j + 1] - c.cycle[j]) * kRate * kCylinders);  // seconds
    const double width = 0.0012 - 0.0007 * c.load[i];
    double sum = 0;
    for (std::int64_t back = 0; back < 3; ++back) {
      const Firing f = table.At(slot - back);
      const double tau = (slots - static_cast<double>(slot - back) - f.delay) * interval;
      if (tau > 0) sum += f.strength * (tau / width) * std::exp(1.0 - tau / width);
    }
    out[i] = static_cast<float>(sum);
  }
  const double load = c.load.empty() ? 0.0 : c.load.front();
  Biquad pipe = Biquad::Peak(kRate, 95, 2.0, 10), chamber = Biquad::Peak(kRate, 260, 2.5, 6);
  Biquad tail = Biquad::Peak(kRate, 720, 3.0, 1 + 4 * load), lowCut = Biquad::HighPass(kRate, 40);
  Biquad rolloff = Biquad::LowPass(kRate, 280 + 1100 * load, 0.7);
  Process(out, loop, [&](std::size_t i, float s) {
    if (!loop && i % kRetuneEvery == 0) rolloff.Retune(Biquad::LowPass(kRate, 280 + 1100 * c.load[i], 0.7));
    return rolloff(tail(chamber(pipe(lowCut(s)))));
  });
  return out;
}

// Combustion clatter, rumble and intake air: noise shaped by each firing.
std::vector<float> Combustion(const Controls& c, bool loop, const FiringTable& table, std::uint64_t seed) {
  Rng rng(seed);
  const std::size_t n = c.cycle.size();
  std::vector<float> burst = WhiteNoise(n, rng);
  std::vector<float> rumble = WhiteNoise(n, rng);
  std::vector<float> air = WhiteNoise(n, rng);
  std::vector<float> pulse(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double slots = c.cycle[i] * kCylinders;
    const double slot = std::floor(slots);
    pulse[i] = static_cast<float>(table.At(static_cast<std::int64_t>(slot)).strength * std::exp(-(slots - slot) / 0.18));
  }
  Biquad knockLow = Biquad::BandPass(kRate, 1900, 0.9), knockHigh = Biquad::BandPass(kRate, 3300, 2.0);
  Biquad rumbleLow = Biquad::LowPass(kRate, 180, 0.8), airHigh = Biquad::HighPass(kRate, 1200, 0.7);
  std::vector<float> out(n);
  Process(burst, loop, [&](std::size_t i, float s) {
    const float x = s * pulse[i];
    return knockLow(x) + 0.6f * knockHigh(x);
  });
  Process(rumble, loop, [&](std::size_t i, float s) { return rumbleLow(s) * (0.7f + 0.3f * pulse[i]); });
  Process(air, loop, [&](std::size_t, float s) { return airHigh(s); });
  for (std::size_t i = 0; i < n; ++i) {
    const double load = c.load[i];
    out[i] = static_cast<float>((0.5 - 0.15 * load) * burst[i] + 0.5 * rumble[i] + (0.015 + 0.05 * load) * air[i]);
  }
  return out;
}

double Rms(const std::vector<float>& x) {
  double sum = 0;
  for (float s : x) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(1, x.size())));
}

// `firings` is how many firings the clip repeats after: the firings in a loop, or more than a
// one-shot holds.
std::vector<float> RenderEngine(const Controls& c, bool loop, std::uint64_t firings, std::uint64_t seed) {
  const FiringTable table(firings, seed);
  std::vector<float> tone = Firings(c, loop, table);
  std::vector<float> noise = Combustion(c, loop, table, seed + 1);
  const double toneGain = 1.0 / std::max(1e-9, Rms(tone));
  const double noiseGain = 0.35 / std::max(1e-9, Rms(noise));
  std::vector<float> out(tone.size());
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(tone[i] * toneGain + noise[i] * noiseGain);
  // Heard through the body of a bus, an engine has little above a few kHz; the game pitches the
  // layers up too, which would turn any top end into hiss.
  Apply(out, loop, Biquad::LowPass(kRate, 5000, 0.6));
  return out;
}

// Starter motor: a whine from the armature and pinion that sags on every compression stroke,
// with the clack of the pinion throwing out at the end.
std::vector<float> Starter(const Controls& c, double engage, double release, std::uint64_t seed) {
  Rng rng(seed);
  const std::size_t n = c.cycle.size();
  std::vector<float> out = WhiteNoise(n, rng);
  Biquad grind = Biquad::BandPass(kRate, 1400, 1.5);
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double sag = 1.0 - 0.07 * (0.5 + 0.5 * std::cos(kTwoPi * kCylinders * c.cycle[i]));
    phase += kTwoPi * 420.0 * sag / kRate;
    const double level = SmoothStep(engage, engage + 0.04, t) * (1.0 - SmoothStep(release, release + 0.12, t));
    const double whine = std::sin(phase) + 0.5 * std::sin(2 * phase + 0.3) + 0.25 * std::sin(3 * phase + 1.1);
    out[i] = static_cast<float>(level * (0.5 * whine + 0.35 * grind(out[i])));
  }
  const std::vector<float> clack = Ring(kRate, 1700, 0.012, 0.06);
  Mix(out, clack, static_cast<std::ptrdiff_t>(SampleCount(kRate, release + 0.02)), 0.6);
  Mix(out, Ring(kRate, 2300, 0.01, 0.06), static_cast<std::ptrdiff_t>(SampleCount(kRate, engage)), 0.5);
  return out;
}

}  // namespace

Sound EngineLoop(const EngineLayer& layer) {
  const double cycleSamples = kRate * 120.0 / layer.rpm;
  if (std::abs(cycleSamples - std::round(cycleSamples)) > 1e-9) {
    throw std::invalid_argument("engine rpm must give a whole number of samples per cycle");
  }
  const std::size_t n = static_cast<std::size_t>(std::round(cycleSamples)) * static_cast<std::size_t>(layer.cycles);
  Controls c{std::vector<double>(n), std::vector<double>(n, layer.load)};
  for (std::size_t i = 0; i < n; ++i) c.cycle[i] = static_cast<double>(i) * layer.cycles / static_cast<double>(n);
  const auto firings = static_cast<std::uint64_t>(layer.cycles) * kCylinders;
  return {kRate, RenderEngine(c, true, firings, layer.seed)};
}

Sound EngineStart(std::uint64_t seed) {
  constexpr double kLength = 2.8, kCatch = 0.95, kCrankRpm = 190, kFlareRpm = 1150, kIdleRpm = 700;
  const std::size_t n = SampleCount(kRate, kLength);
  Controls c{std::vector<double>(n), std::vector<double>(n)};
  double cycle = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double flare = SmoothStep(kCatch, kCatch + 0.3, t);
    const double settle = SmoothStep(kCatch + 0.35, kCatch + 1.3, t);
    const double rpm = kCrankRpm + (kFlareRpm - kCrankRpm) * flare - (kFlareRpm - kIdleRpm) * settle;
    c.cycle[i] = cycle;
    c.load[i] = 0.08 + 0.8 * flare - 0.55 * settle;
    cycle += rpm / 120.0 / kRate;
  }
  std::vector<float> engine = RenderEngine(c, false, 1u << 20, seed);
  // Cranking is compression without combustion: hold the engine well down until it catches.
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    engine[i] *= static_cast<float>(0.25 + 0.75 * SmoothStep(kCatch - 0.05, kCatch + 0.15, t));
  }
  Mix(engine, Starter(c, 0.03, kCatch + 0.05, seed + 7), 0, 0.9);
  FadeEdges(engine, SampleCount(kRate, 0.002), SampleCount(kRate, 0.5));
  return {kRate, std::move(engine)};
}

}  // namespace kb::soundgen
