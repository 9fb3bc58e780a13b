#include "soundgen/Pneumatics.h"

#include <functional>

#include "soundgen/Dsp.h"
#include "soundgen/Filters.h"

namespace kb::soundgen {
namespace {

constexpr int kRate = 22050;

std::ptrdiff_t At(double seconds) { return static_cast<std::ptrdiff_t>(SampleCount(kRate, seconds)); }

// Escaping air: noise through a band-pass whose centre may glide, shaped by an envelope (both
// functions of seconds from the start).
std::vector<float> Hiss(double seconds, Rng& rng, const std::function<double(double)>& centre, double q,
                        const std::function<double(double)>& envelope) {
  std::vector<float> x = WhiteNoise(SampleCount(kRate, seconds), rng);
  Biquad band = Biquad::BandPass(kRate, centre(0), q);
  Biquad lowCut = Biquad::HighPass(kRate, 700);
  Process(x, false, [&](std::size_t i, float s) {
    const double t = static_cast<double>(i) / kRate;
    if (i % 16 == 0) band.Retune(Biquad::BandPass(kRate, centre(t), q));
    return static_cast<float>(lowCut(band(s)) * envelope(t));
  });
  return x;
}

// Low rumble of a moving panel or the body rising and sinking on its springs.
std::vector<float> Rumble(double seconds, Rng& rng, double hz, double start, double end) {
  std::vector<float> x = WhiteNoise(SampleCount(kRate, seconds), rng);
  Biquad low = Biquad::LowPass(kRate, hz, 0.9);
  Process(x, false, [&](std::size_t i, float s) {
    const double t = static_cast<double>(i) / kRate;
    const double window = t > start && t < end ? std::sin(std::numbers::pi * (t - start) / (end - start)) : 0.0;
    return static_cast<float>(low(s) * window);
  });
  return x;
}

// The solenoid valve opening: a dull knock with a small metallic tick on top.
void ValveThump(std::vector<float>& out, double at, double gain) {
  Mix(out, Ring(kRate, 72, 0.045, 0.3), At(at), 0.8 * gain);
  Mix(out, Ring(kRate, 2500, 0.003, 0.03), At(at), 0.35 * gain);
}

// A panel reaching its stop: body thud plus the ring of the frame.
void EndStop(std::vector<float>& out, double at, double lowHz, double gain) {
  Mix(out, Ring(kRate, lowHz, 0.06, 0.4), At(at), gain);
  Mix(out, Ring(kRate, 780, 0.022, 0.15), At(at), 0.22 * gain);
  Mix(out, Ring(kRate, 1390, 0.014, 0.1, 0.7), At(at), 0.12 * gain);
}

std::function<double(double)> Constant(double v) {
  return [v](double) { return v; };
}

}  // namespace

Sound DoorOpen() {
  Rng rng(101);
  constexpr double kLength = 1.5;
  std::vector<float> out(SampleCount(kRate, kLength));
  ValveThump(out, 0.0, 1.0);
  Mix(out, Hiss(kLength, rng, Constant(3800), 0.8, [](double t) {
        return 0.55 * SmoothStep(0.01, 0.04, t) * (t < 0.25 ? 1.0 : Decay(t - 0.25, 0.28));
      }), 0);
  Mix(out, Rumble(kLength, rng, 260, 0.1, 1.02), 0, 0.5);
  EndStop(out, 1.0, 110, 0.7);
  return {kRate, std::move(out)};
}

Sound DoorClose() {
  Rng rng(102);
  constexpr double kLength = 1.6;
  std::vector<float> out(SampleCount(kRate, kLength));
  ValveThump(out, 0.0, 0.8);
  Mix(out, Hiss(kLength, rng, Constant(3000), 0.8, [](double t) {
        return 0.5 * SmoothStep(0.01, 0.03, t) * (t < 0.18 ? 1.0 : Decay(t - 0.18, 0.22));
      }), 0);
  Mix(out, Rumble(kLength, rng, 240, 0.05, 0.92), 0, 0.5);
  // The leaves meet on their rubber seals: a heavier, duller stop than opening, then the cylinder
  // vents what air is left.
  EndStop(out, 0.9, 85, 1.0);
  Mix(out, Rumble(kLength, rng, 600, 0.9, 0.96), 0, 0.8);
  Mix(out, Hiss(kLength, rng, Constant(4200), 1.0, [](double t) { return 0.22 * AttackDecay(t - 0.97, 0.01, 0.09); }), 0);
  return {kRate, std::move(out)};
}

Sound KneelDown() {
  Rng rng(103);
  constexpr double kLength = 2.3;
  std::vector<float> out(SampleCount(kRate, kLength));
  ValveThump(out, 0.0, 0.6);
  // The air springs dump: a big hiss that darkens as the pressure falls.
  Mix(out, Hiss(kLength, rng, [](double t) { return 4200 - 1800 * SmoothStep(0, 1.6, t); }, 0.7, [](double t) {
        return 0.6 * SmoothStep(0.0, 0.03, t) * (t < 0.4 ? 1.0 : Decay(t - 0.4, 0.5));
      }), 0);
  Mix(out, Rumble(kLength, rng, 140, 0.15, 1.9), 0, 0.6);
  Mix(out, Ring(kRate, 520, 0.05, 0.25), At(0.55), 0.12);
  Mix(out, Ring(kRate, 470, 0.06, 0.25, 1.3), At(1.15), 0.1);
  Mix(out, Ring(kRate, 62, 0.08, 0.5), At(1.75), 0.6);
  return {kRate, std::move(out)};
}

Sound KneelUp() {
  Rng rng(104);
  constexpr double kLength = 2.5;
  std::vector<float> out(SampleCount(kRate, kLength));
  ValveThump(out, 0.0, 0.5);
  // Air fed back into the springs: a steadier, rising hiss while the body lifts.
  Mix(out, Hiss(kLength, rng, [](double t) { return 1500 + 1300 * SmoothStep(0, 2.0, t); }, 1.1, [](double t) {
        return 0.4 * SmoothStep(0.0, 0.15, t) * (1.0 - SmoothStep(1.85, 2.15, t));
      }), 0);
  Mix(out, Rumble(kLength, rng, 160, 0.2, 2.05), 0, 0.5);
  Mix(out, Ring(kRate, 80, 0.06, 0.4), At(2.05), 0.5);
  ValveThump(out, 2.12, 0.4);
  Mix(out, Hiss(kLength, rng, Constant(4000), 1.0, [](double t) { return 0.2 * AttackDecay(t - 2.14, 0.01, 0.08); }), 0);
  return {kRate, std::move(out)};
}

Sound GearShift(int variant) {
  Rng rng(110 + static_cast<std::uint64_t>(variant));
  constexpr double kLength = 0.45;
  const double v = variant;
  std::vector<float> out(SampleCount(kRate, kLength));
  // Selector fork clunk, then the dog gears engaging a moment later.
  Mix(out, Ring(kRate, 95 + 15 * v, 0.04, 0.3), At(0.01), 0.8);
  Mix(out, Ring(kRate, 1100 + 220 * v, 0.012, 0.1), At(0.01), 0.35);
  Mix(out, Ring(kRate, 2900 - 300 * v, 0.006, 0.05), At(0.01), 0.15);
  Mix(out, Ring(kRate, 130 + 10 * v, 0.03, 0.2), At(0.12 + 0.05 * v), 0.45);
  Mix(out, Ring(kRate, 1500 + 100 * v, 0.008, 0.06), At(0.12 + 0.05 * v), 0.2);
  Mix(out, Hiss(kLength, rng, Constant(3500 - 400 * v), 0.9,
                [v](double t) { return 0.28 * AttackDecay(t - 0.02, 0.01, 0.06 + 0.03 * v); }), 0);
  return {kRate, std::move(out)};
}

Sound BlowOff(int variant) {
  Rng rng(120 + static_cast<std::uint64_t>(variant));
  constexpr double kLength = 0.8;
  const bool flutter = variant == 1;
  std::vector<float> out(SampleCount(kRate, kLength));
  // A dump valve "pssh", or (second variant) the compressor surging back through a closed
  // throttle, which chops the rush of air into a rapid flutter.
  Mix(out, Hiss(kLength, rng, Constant(flutter ? 2400 : 3200), 0.6, [flutter](double t) {
        const double depth = flutter ? 1.0 - SmoothStep(0.3, 0.55, t) : 0.0;
        const double chop = 1.0 - depth * 0.5 * (1.0 - std::cos(kTwoPi * 21 * t));
        return chop * AttackDecay(t, 0.006, flutter ? 0.22 : 0.16);
      }), 0);
  Mix(out, Rumble(kLength, rng, 500, 0.0, 0.06), 0, 0.6);
  return {kRate, std::move(out)};
}

Sound NitrousLoop() {
  Rng rng(130);
  constexpr double kLength = 2.0;
  std::vector<float> jet = WhiteNoise(SampleCount(kRate, kLength), rng);
  Biquad lowCut = Biquad::HighPass(kRate, 900), body = Biquad::BandPass(kRate, 5200, 0.6);
  Biquad whistle = Biquad::BandPass(kRate, 2600, 12);
  Process(jet, true, [&](std::size_t i, float s) {
    const double t = static_cast<double>(i) / kRate;
    const double flutter = 0.9 + 0.1 * std::sin(kTwoPi * 6 * t);
    const float high = lowCut(s);
    return static_cast<float>(flutter * (0.5 * high + body(high) + 0.6 * whistle(high)));
  });
  return {kRate, std::move(jet)};
}

}  // namespace kb::soundgen
