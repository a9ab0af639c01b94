// The benchmark generators' random numbers: splitmix64, fixed by its definition, so a generated
// file is the same bytes for the same seed whatever the standard library.
#pragma once

#include <cmath>
#include <cstdint>

namespace fof2::bench {

class SplitMixRandom {
 public:
  explicit SplitMixRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double Uniform() { return static_cast<double>(Next() >> 11) * 0x1p-53; }  // [0, 1)
  bool Chance(double p) { return Uniform() < p; }
  // Sum of four uniforms: close enough to a Gaussian for noise, and cheap.
  double Noise(double sigma) {
    const double s = Uniform() + Uniform() + Uniform() + Uniform() - 2.0;
    return s * sigma * std::sqrt(3.0);
  }

 private:
  std::uint64_t state_;
};

}  // namespace fof2::bench
