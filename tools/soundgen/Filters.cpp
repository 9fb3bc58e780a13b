/*
 * Turns a filter shape, given as frequency, Q and gain, into coefficients and runs samples through
 * them one at a time. The factories compute raw coefficients from the angle that At derives, and
 * the constructor normalises them. Each filter object carries its own memory between calls, so
 * every signal needs its own instance, fed in sample order.
 */
#include "soundgen/Filters.h"

#include <cmath>
#include <numbers>

namespace kb::soundgen {
namespace {

struct Angles {
  double cosW;
  double sinW;
};

Angles At(double rate, double hz) {
  const double w = 2.0 * std::numbers::pi * hz / rate;
  return {std::cos(w), std::sin(w)};
}

}  // namespace

// Dividing by a0 here lets the per-sample step leave it out.
Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

Biquad Biquad::LowPass(double rate, double hz, double q) {
  const auto [c, s] = At(rate, hz);
  const double alpha = s / (2 * q);
  return {(1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha};
}

Biquad Biquad::HighPass(double rate, double hz, double q) {
  const auto [c, s] = At(rate, hz);
  const double alpha = s / (2 * q);
  return {(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha};
}

Biquad Biquad::BandPass(double rate, double hz, double q) {
  const auto [c, s] = At(rate, hz);
  const double alpha = s / (2 * q);
  return {alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha};
}

Biquad Biquad::Peak(double rate, double hz, double q, double gainDb) {
  const auto [c, s] = At(rate, hz);
  // Half the gain in dB, as the boost in the numerator and the cut in the denominator multiply at
  // the centre: 10 dB gives a = 1.78 and a * a = 3.16.
  const double a = std::pow(10.0, gainDb / 40);
  const double alpha = s / (2 * q);
  return {1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a};
}

Biquad Biquad::HighShelf(double rate, double hz, double gainDb) {
  const auto [c, s] = At(rate, hz);
  const double a = std::pow(10.0, gainDb / 40);
  const double alpha = s / 2 * std::sqrt(2.0);
  const double k = 2 * std::sqrt(a) * alpha;
  return {a * ((a + 1) + (a - 1) * c + k), -2 * a * ((a - 1) + (a + 1) * c),
          a * ((a + 1) + (a - 1) * c - k), (a + 1) - (a - 1) * c + k,
          2 * ((a - 1) - (a + 1) * c), (a + 1) - (a - 1) * c - k};
}

void Biquad::Retune(const Biquad& shape) {
  b0_ = shape.b0_;
  b1_ = shape.b1_;
  b2_ = shape.b2_;
  a1_ = shape.a1_;
  a2_ = shape.a2_;
}

float Biquad::operator()(float x) {
  const double y = b0_ * x + z1_;
  // z1_ must take the old z2_ before the next line replaces it.
  z1_ = b1_ * x - a1_ * y + z2_;
  z2_ = b2_ * x - a2_ * y;
  return static_cast<float>(y);
}

// a_ is the share of the remaining distance to the input covered per sample: about 0.2 for 800 Hz
// at 22050 Hz.
OnePole::OnePole(double rate, double hz) : a_(1.0 - std::exp(-2.0 * std::numbers::pi * hz / rate)) {}

float OnePole::operator()(float x) {
  y_ += a_ * (x - y_);
  return static_cast<float>(y_);
}

}  // namespace kb::soundgen
