#include "soundgen/Signals.h"

#include <array>

#include "soundgen/Dsp.h"
#include "soundgen/Filters.h"

namespace kb::soundgen {
namespace {

constexpr int kRate = 22050;

std::ptrdiff_t At(double seconds) { return static_cast<std::ptrdiff_t>(SampleCount(kRate, seconds)); }

// A struck bar of a chime: a few partials, the upper ones dying first.
std::vector<float> Bell(double hz, double seconds) {
  constexpr std::array<double, 4> kRatio{1.0, 2.0, 3.0, 4.16};
  constexpr std::array<double, 4> kGain{1.0, 0.3, 0.1, 0.05};
  constexpr std::array<double, 4> kTau{0.9, 0.45, 0.28, 0.18};
  std::vector<float> x(SampleCount(kRate, seconds));
  for (std::size_t p = 0; p < kRatio.size(); ++p) Mix(x, Ring(kRate, hz * kRatio[p], kTau[p], seconds), 0, kGain[p]);
  // Damped by hand at the end so that however the chime is cut short it never stops with a click.
  FadeEdges(x, SampleCount(kRate, 0.004), SampleCount(kRate, 0.4));
  return x;
}

// A relay contact: a sharp tick over the ring of the plastic housing.
void Click(std::vector<float>& out, double at, double tickHz, double bodyHz, Rng& rng) {
  Mix(out, Ring(kRate, tickHz, 0.0035, 0.03), At(at), 0.6);
  Mix(out, Ring(kRate, bodyHz, 0.008, 0.05), At(at), 0.5);
  std::vector<float> snap = WhiteNoise(SampleCount(kRate, 0.01), rng);
  Biquad high = Biquad::HighPass(kRate, 2000);
  Process(snap, false, [&](std::size_t i, float s) { return static_cast<float>(high(s) * Decay(static_cast<double>(i) / kRate, 0.002)); });
  Mix(out, snap, At(at), 0.4);
}

}  // namespace

Sound Horn(const HornVoice& voice) {
  const std::size_t n = SampleCount(kRate, voice.seconds + 0.08);
  std::vector<float> out(n);
  BlepOscillator low, high(0.37);
  // Two reed diaphragms a little over a third apart, each a buzzy saw-square blend that scoops
  // up to pitch as the air pressure builds.
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double scoop = 1.0 - 0.03 * Decay(t, 0.025);
    const auto a = low.Next(voice.lowHz * scoop / kRate);
    const auto b = high.Next(voice.highHz * scoop / kRate);
    const double level = SmoothStep(0, 0.012, t) * (1.0 - SmoothStep(voice.seconds, voice.seconds + 0.06, t));
    out[i] = static_cast<float>(level * (0.6 * (a.saw + b.saw) + 0.4 * (a.square + b.square)));
  }
  // The horn's bell and trumpet: two broad formants over a band that cuts the buzz's extremes.
  Biquad f1 = Biquad::Peak(kRate, 1150, 2.0, 9), f2 = Biquad::Peak(kRate, 2600, 3.0, 6);
  Biquad lowCut = Biquad::HighPass(kRate, 260), highCut = Biquad::LowPass(kRate, 4300);
  Process(out, false, [&](std::size_t, float s) { return static_cast<float>(std::tanh(0.5 * highCut(lowCut(f2(f1(s)))))); });
  return {kRate, std::move(out)};
}

Sound ReverseBeepLoop() {
  // Half a second of a piezo tone, half a second of silence: 1100 Hz gives whole cycles in the
  // tone, so the edges fall on zero crossings.
  constexpr double kHz = 1100, kOn = 0.45, kEdge = 0.006;
  std::vector<float> out(SampleCount(kRate, 1.0));
  for (std::size_t i = 0; i < SampleCount(kRate, kOn); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double edge = SmoothStep(0, kEdge, t) * (1.0 - SmoothStep(kOn - kEdge, kOn, t));
    const double w = kTwoPi * kHz * t;
    out[i] = static_cast<float>(edge * (std::sin(w) + 0.3 * std::sin(3 * w) + 0.1 * std::sin(5 * w)));
  }
  return {kRate, std::move(out)};
}

Sound TimeWarning() {
  constexpr double kHz = 1320;
  std::vector<float> out(SampleCount(kRate, 0.3));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double w = kTwoPi * kHz * t;
    out[i] = static_cast<float>(AttackDecay(t, 0.003, 0.08) * (std::sin(w) + 0.25 * std::sin(2 * w) + 0.08 * std::sin(3 * w)));
  }
  return {kRate, std::move(out)};
}

Sound IndicatorClick() {
  // The flasher relay closes as the lamps light and opens just before they go dark, half a
  // second later; the game restarts the clip on every flash.
  Rng rng(140);
  std::vector<float> out(SampleCount(kRate, 0.5));
  Click(out, 0.0, 3100, 1250, rng);
  Click(out, 0.44, 2500, 950, rng);
  return {kRate, std::move(out)};
}

Sound StationChime() {
  // "Ding-dong": a falling major third.
  constexpr double kLength = 2.2;
  std::vector<float> out(SampleCount(kRate, kLength));
  Mix(out, Bell(MidiHz(76), kLength), 0, 1.0);
  Mix(out, Bell(MidiHz(72), kLength - 0.6), At(0.6), 1.0);
  return {kRate, std::move(out)};
}

}  // namespace kb::soundgen
