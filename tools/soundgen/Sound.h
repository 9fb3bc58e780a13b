#pragma once

#include <cstddef>
#include <vector>

namespace kb::soundgen {

// One mono clip in floating point, full scale at ±1.
struct Sound {
  int rate = 22050;
  std::vector<float> samples;

  double Seconds() const { return static_cast<double>(samples.size()) / rate; }
};

// Sample count of a duration at a rate, rounded to the nearest sample.
inline std::size_t SampleCount(int rate, double seconds) {
  return static_cast<std::size_t>(seconds * rate + 0.5);
}

}  // namespace kb::soundgen
