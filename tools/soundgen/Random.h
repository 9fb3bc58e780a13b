#pragma once

#include <cstdint>

namespace kb::soundgen {

// Seeded generator with a fixed algorithm (splitmix64), so every clip comes out bit-identical on
// every run and standard library: the distributions of <random> are not pinned down by the standard.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  // Uniform in [-1, 1): white noise.
  float Noise() { return static_cast<float>(Range(-1.0, 1.0)); }

 private:
  std::uint64_t state_;
};

// A stateless random value in [0, 1) for an index: lets a looping clip repeat its "random" detail
// exactly by hashing the index modulo the loop.
inline double HashUnit(std::uint64_t seed, std::uint64_t index) {
  Rng rng(seed ^ (index * 0xD1B54A32D192ED03ull));
  return rng.Unit();
}

}  // namespace kb::soundgen
