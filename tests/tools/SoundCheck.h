#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace kb::soundgen::testing {

// Whether a looping clip's end runs into its start as smoothly as its samples run into each
// other: both ends near silence and the step across the seam in line with the slope on either
// side (a click is a jump far outside the clip's usual sample-to-sample change).
inline bool JoinsSmoothly(const std::vector<std::int16_t>& x) {
  const std::size_t n = x.size();
  if (n < 4) return false;
  double bend = 0;
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const double b = static_cast<double>(x[i + 1]) - 2.0 * x[i] + x[i - 1];
    bend += b * b;
  }
  const double usualBend = std::sqrt(bend / static_cast<double>(n - 2));
  const double before = static_cast<double>(x[n - 1]) - x[n - 2];
  const double across = static_cast<double>(x[0]) - x[n - 1];
  const double after = static_cast<double>(x[1]) - x[0];
  const double nearSilence = 0.05 * 32767;
  return std::abs(x[0]) < nearSilence && std::abs(x[n - 1]) < nearSilence &&
         std::abs(across - before) <= 4 * usualBend + 2 && std::abs(after - across) <= 4 * usualBend + 2;
}

}  // namespace kb::soundgen::testing
