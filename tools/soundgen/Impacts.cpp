#include "soundgen/Impacts.h"

#include "soundgen/Dsp.h"
#include "soundgen/Filters.h"

namespace kb::soundgen {
namespace {

constexpr int kRate = 22050;

double Seconds(std::size_t i) { return static_cast<double>(i) / kRate; }
std::ptrdiff_t At(double seconds) { return static_cast<std::ptrdiff_t>(SampleCount(kRate, seconds)); }

// A noise burst through a filter, with an attack-decay envelope.
template <typename Filter>
std::vector<float> Burst(Rng& rng, double seconds, double attack, double tau, Filter filter) {
  std::vector<float> x = WhiteNoise(SampleCount(kRate, seconds), rng);
  Process(x, false, [&](std::size_t i, float s) { return static_cast<float>(filter(s) * AttackDecay(Seconds(i), attack, tau)); });
  return x;
}

// The body of the bus taking a blow: a boom that drops in pitch, the crunch of the contact and
// the ring of the panels around it.
std::vector<float> Thud(Rng& rng, double seconds) {
  std::vector<float> out(SampleCount(kRate, seconds));
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(i);
    phase += kTwoPi * (38 + 47 * Decay(t, 0.06)) / kRate;
    out[i] = static_cast<float>(std::sin(phase) * Decay(t, 0.18));
  }
  Mix(out, Burst(rng, 0.3, 0.002, 0.05, Biquad::LowPass(kRate, 700)), 0, 0.8);
  Mix(out, Ring(kRate, 190, 0.12, seconds), 0, 0.3);
  Mix(out, Ring(kRate, 430, 0.08, seconds, 0.5), 0, 0.2);
  Mix(out, Ring(kRate, 760, 0.05, seconds, 1.0), 0, 0.15);
  Mix(out, Ring(kRate, 1230, 0.03, seconds, 2.0), 0, 0.1);
  return out;
}

}  // namespace

Sound CrashThud() {
  Rng rng(401);
  return {kRate, Thud(rng, 0.9)};
}

Sound CrashMetal() {
  Rng rng(402);
  constexpr double kLength = 1.4;
  std::vector<float> out = Thud(rng, kLength);
  Scale(out, 0.8);
  // Sheet metal buckling: inharmonic modes, the low ones ringing longest.
  for (int k = 0; k < 18; ++k) {
    const double hz = 250 * std::pow(16.0, rng.Unit());
    const double tau = 0.08 + 0.6 * (1.0 - std::log(hz / 250) / std::log(16.0)) * rng.Range(0.5, 1.0);
    Mix(out, Ring(kRate, hz, tau, kLength, rng.Range(0, kTwoPi)), At(rng.Range(0, 0.03)), rng.Range(0.04, 0.12));
  }
  // Crumpling: dense small bursts thinning out over a third of a second.
  for (int k = 0; k < 220; ++k) {
    const double at = -0.12 * std::log(1.0 - 0.95 * rng.Unit());
    Mix(out, Burst(rng, 0.02, 0.0003, rng.Range(0.001, 0.004), Biquad::BandPass(kRate, rng.Range(1000, 5000), 1.5)), At(at),
        rng.Range(0.05, 0.35) * Decay(at, 0.25));
  }
  std::vector<float> scrape = Burst(rng, kLength, 0.02, 0.25, Biquad::BandPass(kRate, 2200, 2));
  Mix(out, scrape, At(0.05), 0.25);
  return {kRate, std::move(out)};
}

Sound CrashGlass() {
  Rng rng(403);
  constexpr double kLength = 1.6;
  std::vector<float> out = Thud(rng, kLength);
  Scale(out, 0.7);
  Mix(out, Burst(rng, 0.2, 0.0005, 0.03, Biquad::HighPass(kRate, 3000)), 0, 0.8);
  // Shards: bright pings, most right after the break, the rest scattering as pieces land.
  for (int k = 0; k < 150; ++k) {
    const double at = 0.005 + (k % 5 == 0 ? rng.Range(0.3, 1.2) : -0.12 * std::log(1.0 - 0.98 * rng.Unit()));
    const double hz = rng.Range(2500, 8500);
    Mix(out, Ring(kRate, hz, rng.Range(0.01, 0.05), 0.25, rng.Range(0, kTwoPi)), At(at), rng.Range(0.05, 0.25) * (0.3 + 0.7 * Decay(at, 0.4)));
  }
  return {kRate, std::move(out)};
}

Sound ExhaustPop(int variant) {
  Rng rng(410 + static_cast<std::uint64_t>(variant));
  constexpr double kLength = 0.5;
  std::vector<float> out(SampleCount(kRate, kLength));
  // Unburnt fuel lighting in the pipe: a sharp bang with a boom, then smaller crackles.
  const int pops = 3 + variant;
  double at = 0;
  for (int k = 0; k < pops; ++k) {
    const double size = std::pow(0.55, k) * (k == 0 ? 1.0 : rng.Range(0.6, 1.2));
    Mix(out, Ring(kRate, 110 + 25 * variant + rng.Range(-10, 10), 0.035, 0.2), At(at), 0.8 * size);
    Mix(out, Burst(rng, 0.08, 0.0008, 0.012, Biquad::LowPass(kRate, 1500)), At(at), size);
    Mix(out, Burst(rng, 0.03, 0.0002, 0.004, Biquad::HighPass(kRate, 2000)), At(at), 0.4 * size);
    at += rng.Range(0.045, 0.1);
  }
  return {kRate, std::move(out)};
}

}  // namespace kb::soundgen
