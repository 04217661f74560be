// Randomized comparison of the engine with the MPFR reference: the same
// bits for every arithmetic step and every number read, the same text for
// every number written. Fixed seeds keep failures reproducible.

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "engine/errors.h"
#include "engine/evaluation.h"
#include "engine/number_text.h"
#include "mpfr_reference.h"

namespace tallyvon {
namespace {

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
        do d = std::bit_cast<double>(rng_()); while (!std::isfinite(d));
        return d;
      }
      case 1:  // subnormal
        return std::bit_cast<double>(rng_() % (std::uint64_t{1} << 52)) * sign();
      case 2:  // near the largest double
        return std::nextafter(DBL_MAX, 0.0) / (1.0 + static_cast<double>(rng_() % 1000) * 1e-4) *
               sign();
      case 3: {  // a few ulps from a power of ten
        double p = std::strtod(("1e" + std::to_string(static_cast<int>(rng_() % 629) - 320)).c_str(), nullptr);
        for (int n = static_cast<int>(rng_() % 7) - 3; n != 0; n += n > 0 ? -1 : 1) {
          p = std::nextafter(p, n > 0 ? INFINITY : 0.0);
        }
        return p * sign();
      }
      case 4:  // a short decimal as typed
        return std::stod(std::to_string(rng_() % 100000) + "." + std::to_string(rng_() % 100000));
      case 5:
        return static_cast<double>(static_cast<std::int64_t>(rng_() % 2000001) - 1000000);
      default:  // wide magnitudes, uniformly in the exponent
        return std::ldexp(std::uniform_real_distribution<double>(0.5, 1.0)(rng_),
                          static_cast<int>(rng_() % 2098) - 1074) * sign();
    }
  }

  std::mt19937_64& rng() { return rng_; }

 private:
  double sign() { return (rng_() & 1) ? -1.0 : 1.0; }
  std::mt19937_64 rng_;
};

std::uint64_t bits(double d) { return std::bit_cast<std::uint64_t>(d); }

TEST(Reference, ArithmeticStepsAgree) {
  DoubleSource source(20261215);
  const char ops[] = {'+', '-', '*', '/'};
  int checked = 0;
  for (int i = 0; i < 50000; ++i) {
    const double a = source.next();
    const double b = (i % 97 == 0) ? 0.0 : source.next();
    const char op = ops[source.rng()() % 4];
    const reference::StepResult expected = reference::step(a, op, b);
    std::string error;
    double got = 0;
    try {
      got = applyOperator(a, op, b);
    } catch (const Exception& e) {
      error = e.className();
    }
    ASSERT_EQ(error, expected.error) << std::hexfloat << a << ' ' << op << ' ' << b;
    if (error.empty()) {
      ASSERT_EQ(bits(got), bits(expected.value)) << std::hexfloat << a << ' ' << op << ' ' << b;
    }
    ++checked;
  }
  EXPECT_EQ(checked, 50000);
}

TEST(Reference, WrittenNumbersAgree) {
  DoubleSource source(4711);
  for (int i = 0; i < 40000; ++i) {
    const double v = source.next();
    ASSERT_EQ(numberToText(v), reference::numberToText(v)) << std::hexfloat << v;
  }
}

std::string randomNumberText(std::mt19937_64& rng) {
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

TEST(Reference, ReadNumbersAgree) {
  std::mt19937_64 rng(1998);
  for (int i = 0; i < 30000; ++i) {
    const std::string text = randomNumberText(rng);
    bool rejected = false;
    const long double expected = reference::textToNumber(text, rejected);
    ASSERT_FALSE(rejected) << text;
    ASSERT_EQ(textToNumber(text).native(), expected) << text;
  }
}

TEST(Reference, LongAndExtremeNumberTextsAgree) {
  std::mt19937_64 rng(77);
  for (int i = 0; i < 300; ++i) {
    std::string text;
    const auto kind = i % 4;
    if (kind == 0) {  // integers at the edge of the extended range
      text = std::to_string(1 + rng() % 9) + std::string(4925 + rng() % 12, '0' + rng() % 10);
    } else if (kind == 1) {  // tiny values: long runs of leading fraction zeros
      text = "0." + std::string(4900 + rng() % 120, '0') + std::to_string(rng());
    } else if (kind == 2) {  // more fraction digits than the scaling table reaches
      text = "0." + std::string(5000 + rng() % 3000, '0') + std::to_string(rng()) +
             std::string(rng() % 300, '7');
    } else {  // a long mantissa with a fraction
      text = std::to_string(rng()) + std::string(rng() % 400, '3') + "." +
             std::string(rng() % 5500, '1');
    }
    bool rejected = false;
    const long double expected = reference::textToNumber(text, rejected);
    if (rejected) {
      ASSERT_THROW(textToNumber(text), EConvertError) << text.size();
    } else {
      ASSERT_EQ(textToNumber(text).native(), expected) << text.substr(0, 60) << "... " << text.size();
    }
  }
}

}  // namespace
}  // namespace tallyvon
