#pragma once
// Generators of test inputs from the places where roundings go wrong,
// shared by the randomized comparisons. Fixed seeds keep failures
// reproducible.

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace tallyvon::testing_random {

// Doubles from the places where roundings go wrong: any bit pattern,
// subnormals, the top of the range, next to powers of ten, short decimals
// and small integers.
class DoubleSource {
 public:
  explicit DoubleSource(std::uint64_t seed) : rng_(seed) {}

  double next() {
    switch (rng_() % 7) {
      case 0: {  // any finite bit pattern
        double d;
        do d = std::bit_cast<double>(rng_());
        while (!std::isfinite(d));
        return d;
      }
      case 1:  // subnormal
        return std::bit_cast<double>(rng_() % (std::uint64_t{1} << 52)) * sign();
      case 2:  // near the largest double
        return std::nextafter(DBL_MAX, 0.0) / (1.0 + static_cast<double>(rng_() % 1000) * 1e-4) *
               sign();
      case 3: {  // a few ulps from a power of ten
        double p = std::strtod(
            ("1e" + std::to_string(static_cast<int>(rng_() % 629) - 320)).c_str(), nullptr);
        for (int n = static_cast<int>(rng_() % 7) - 3; n != 0; n += n > 0 ? -1 : 1) {
          p = std::nextafter(p, n > 0 ? INFINITY : 0.0);
        }
        return p * sign();
      }
      case 4:  // a short decimal as typed
        return std::stod(std::to_string(rng_() % 100000) + "." + std::to_string(rng_() % 100000));
      case 5: return static_cast<double>(static_cast<std::int64_t>(rng_() % 2000001) - 1000000);
      default:  // wide magnitudes, uniformly in the exponent
        return std::ldexp(std::uniform_real_distribution<double>(0.5, 1.0)(rng_),
                          static_cast<int>(rng_() % 2098) - 1074) *
               sign();
    }
  }

  std::mt19937_64& rng() { return rng_; }

 private:
  double sign() { return (rng_() & 1) ? -1.0 : 1.0; }
  std::mt19937_64 rng_;
};

// A number text of 1 to 40 digits, or now and then 40 to 440, with or
// without a point.
inline std::string randomNumberText(std::mt19937_64& rng) {
  const std::size_t length = (rng() % 8 == 0) ? 40 + rng() % 400 : 1 + rng() % 40;
  std::string text;
  for (std::size_t i = 0; i < length; ++i) {
    // Runs of zeros and nines make carries and exact powers likely.
    const auto pick = rng() % 10;
    text += pick < 2 ? '0' : pick < 4 ? '9' : static_cast<char>('0' + rng() % 10);
  }
  if (text.size() > 1 && rng() % 3 != 0) {
    text.insert(1 + rng() % (text.size() - 1), ".");
  }
  return text;
}

}  // namespace tallyvon::testing_random
