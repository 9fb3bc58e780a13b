#include "soundgen/Tyres.h"

#include <array>

#include "soundgen/Dsp.h"
#include "soundgen/Filters.h"

namespace kb::soundgen {
namespace {

constexpr int kRate = 22050;
constexpr double kLength = 2.0;  // every modulation below makes whole cycles in this time

double Seconds(std::size_t i) { return static_cast<double>(i) / kRate; }

// Stones or clods flicked by the tread: short band-passed noise bursts scattered round the loop
// (wrapping at its end), most of them small, a few big.
struct Grains {
  double perSecond;
  double lowHz, highHz;
  double shortest, longest;  // decay times, seconds
  double gain;
};

void Scatter(std::vector<float>& out, const Grains& g, Rng& rng) {
  const auto count = static_cast<std::size_t>(g.perSecond * kLength);
  for (std::size_t k = 0; k < count; ++k) {
    const double tau = rng.Range(g.shortest, g.longest);
    std::vector<float> grain = WhiteNoise(SampleCount(kRate, tau * 5), rng);
    const double hz = g.lowHz * std::pow(g.highHz / g.lowHz, rng.Unit());
    Biquad band = Biquad::BandPass(kRate, hz, 1.4);
    Process(grain, false, [&](std::size_t i, float s) { return static_cast<float>(band(s) * AttackDecay(Seconds(i), 0.0005, tau)); });
    const double size = rng.Unit();
    const auto at = static_cast<std::ptrdiff_t>(rng.Unit() * static_cast<double>(out.size()));
    Mix(out, grain, at, g.gain * (0.15 + 0.85 * size * size * size), true);
  }
}

// Steady bed under the grains: low-passed noise breathing with the wheel.
std::vector<float> Bed(Rng& rng, double hz, double wobbleHz, double depth) {
  std::vector<float> x = WhiteNoise(SampleCount(kRate, kLength), rng);
  Biquad low = Biquad::LowPass(kRate, hz, 0.8);
  Process(x, true, [&](std::size_t i, float s) {
    return static_cast<float>(low(s) * (1.0 - depth + depth * std::sin(kTwoPi * wobbleHz * Seconds(i))));
  });
  return x;
}

}  // namespace

Sound SkidAsphaltLoop() {
  // Rubber stick-slipping on tarmac sings: narrow resonances near 1 kHz and their overtones,
  // drifting in pitch and chattering in level.
  Rng rng(201);
  std::vector<float> out(SampleCount(kRate, kLength));
  constexpr std::array<double, 3> kHz{920, 1390, 1850};
  constexpr std::array<double, 3> kGain{1.0, 0.55, 0.3};
  for (std::size_t k = 0; k < kHz.size(); ++k) {
    std::vector<float> voice = WhiteNoise(out.size(), rng);
    const double drift = rng.Range(0, kTwoPi), shake = rng.Range(0, kTwoPi);
    Biquad band = Biquad::BandPass(kRate, kHz[k], 30);
    Process(voice, true, [&](std::size_t i, float s) {
      const double t = Seconds(i);
      const double hz = kHz[k] * (1 + 0.06 * std::sin(kTwoPi * 0.5 * t + drift) + 0.025 * std::sin(kTwoPi * 3 * t + shake));
      if (i % 8 == 0) band.Retune(Biquad::BandPass(kRate, hz, 30));
      const double chatter = 0.75 + 0.25 * std::sin(kTwoPi * 14 * t + drift);
      return static_cast<float>(band(s) * chatter);
    });
    Mix(out, voice, 0, kGain[k]);
  }
  std::vector<float> scrub = WhiteNoise(out.size(), rng);
  Biquad high = Biquad::HighPass(kRate, 2000);
  Apply(scrub, true, high);
  Mix(out, scrub, 0, 0.03);
  return {kRate, std::move(out)};
}

Sound SkidGravelLoop() {
  Rng rng(202);
  std::vector<float> out = Bed(rng, 320, 1.5, 0.3);
  Scale(out, 0.35);
  Scatter(out, {700, 900, 4500, 0.0012, 0.004, 0.5}, rng);
  Scatter(out, {250, 300, 900, 0.003, 0.009, 0.5}, rng);
  return {kRate, std::move(out)};
}

Sound SkidDirtLoop() {
  Rng rng(203);
  std::vector<float> out = Bed(rng, 420, 2.0, 0.35);
  Scale(out, 0.6);
  Scatter(out, {380, 250, 1200, 0.004, 0.012, 0.5}, rng);
  std::vector<float> spray = WhiteNoise(out.size(), rng);
  Biquad high = Biquad::HighPass(kRate, 3000);
  Apply(spray, true, high);
  Mix(out, spray, 0, 0.02);
  return {kRate, std::move(out)};
}

Sound SkidGrassLoop() {
  // Blades swishing past the tread over soft ground.
  Rng rng(204);
  std::vector<float> out = Bed(rng, 200, 1.0, 0.3);
  Scale(out, 0.45);
  std::vector<float> swish = WhiteNoise(out.size(), rng);
  Biquad band = Biquad::BandPass(kRate, 2600, 0.6);
  Process(swish, true, [&](std::size_t i, float s) {
    const double t = Seconds(i);
    const double blades = 0.6 + 0.25 * std::sin(kTwoPi * 8 * t) + 0.15 * std::sin(kTwoPi * 0.5 * t + 1.0);
    return static_cast<float>(band(s) * blades);
  });
  Mix(out, swish, 0, 0.5);
  Scatter(out, {60, 250, 900, 0.004, 0.01, 0.3}, rng);
  return {kRate, std::move(out)};
}

Sound BrakeLoop() {
  // Pads rubbing the discs, with a faint squeal riding on top.
  Rng rng(205);
  std::vector<float> out = WhiteNoise(SampleCount(kRate, kLength), rng);
  Biquad band = Biquad::BandPass(kRate, 1200, 0.8);
  Process(out, true, [&](std::size_t i, float s) {
    const double t = Seconds(i);
    const double squeal = std::sin(kTwoPi * 2350 * t + 0.4 * std::sin(kTwoPi * 6 * t)) *
                          (0.6 + 0.4 * std::sin(kTwoPi * 1.5 * t));
    return static_cast<float>(band(s) + 0.12 * squeal);
  });
  return {kRate, std::move(out)};
}

}  // namespace kb::soundgen
