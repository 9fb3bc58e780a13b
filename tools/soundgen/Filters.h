#pragma once

#include <cstddef>
#include <vector>

namespace kb::soundgen {

// One second-order filter section (the usual audio cookbook shapes) in transposed direct form II,
// computed in double so long high-Q runs stay clean.
class Biquad {
 public:
  static Biquad LowPass(double rate, double hz, double q = 0.7071);
  static Biquad HighPass(double rate, double hz, double q = 0.7071);
  // Unity gain at the centre frequency.
  static Biquad BandPass(double rate, double hz, double q);
  static Biquad Peak(double rate, double hz, double q, double gainDb);
  static Biquad HighShelf(double rate, double hz, double gainDb);

  // Takes the shape of another section and keeps this one's state: a filter swept while it runs.
  void Retune(const Biquad& shape);
  float operator()(float x);

 private:
  Biquad(double b0, double b1, double b2, double a0, double a1, double a2);

  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double z1_ = 0, z2_ = 0;
};

// First-order low-pass, for smoothing control signals and gentle tone shaping.
class OnePole {
 public:
  OnePole(double rate, double hz);
  float operator()(float x);

 private:
  double a_;
  double y_ = 0;
};

// Runs step(i, x) over every sample and stores its result. A looping clip is run round twice and
// only the second lap kept, so whatever state the step carries (filters, delay lines) enters the
// start of the clip exactly as it leaves the end: the processed clip still loops without a seam.
template <typename Step>
void Process(std::vector<float>& x, bool loop, Step&& step) {
  if (loop) {
    for (std::size_t i = 0; i < x.size(); ++i) step(i, x[i]);
  }
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = step(i, x[i]);
}

// Passes a buffer through one fixed filter.
template <typename Filter>
void Apply(std::vector<float>& x, bool loop, Filter filter) {
  Process(x, loop, [&filter](std::size_t, float s) { return filter(s); });
}

}  // namespace kb::soundgen
