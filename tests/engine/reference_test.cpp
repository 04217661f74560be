// Randomized comparison of the engine with the MPFR reference: the same
// bits for every arithmetic step and every number read, the same text for
// every number written. Fixed seeds keep failures reproducible.

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <string>

#include "engine/errors.h"
#include "engine/evaluation.h"
#include "engine/number_text.h"
#include "tests/engine/extended_printing.h"
#include "tests/engine/mpfr_reference.h"
#include "tests/engine/random_cases.h"

namespace tallyvon {
namespace {

using testing_random::DoubleSource;
using testing_random::randomNumberText;

std::uint64_t bits(double d) { return std::bit_cast<std::uint64_t>(d); }

TEST(Reference, ArithmeticStepsAgree) {
  DoubleSource source(20261215);
  const char ops[] = {'+', '-', '*', '/'};
  std::map<std::string, int> outcomes;  // by error class, "" for a value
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
    ++outcomes[error];
  }
  // The sample must reach the faults, not only the quiet steps: agreement
  // on values alone would miss a fault that is raised too often or never.
  EXPECT_GT(outcomes[""], 40000);
  EXPECT_GT(outcomes["EZeroDivide"], 50);
  EXPECT_GT(outcomes["EOverflow"], 1000);
}

TEST(Reference, WrittenNumbersAgree) {
  DoubleSource source(4711);
  for (int i = 0; i < 40000; ++i) {
    const double v = source.next();
    ASSERT_EQ(numberToText(v), reference::numberToText(v)) << std::hexfloat << v;
  }
}

TEST(Reference, ReadNumbersAgree) {
  std::mt19937_64 rng(1998);
  for (int i = 0; i < 30000; ++i) {
    const std::string text = randomNumberText(rng);
    bool rejected = false;
    const ExtendedBits expected = reference::textToNumber(text, rejected);
    ASSERT_FALSE(rejected) << text;
    ASSERT_EQ(textToNumber(text).bits(), expected) << text;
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
    const ExtendedBits expected = reference::textToNumber(text, rejected);
    if (rejected) {
      ASSERT_THROW(textToNumber(text), EConvertError) << text.size();
    } else {
      ASSERT_EQ(textToNumber(text).bits(), expected) << text.substr(0, 60) << "... " << text.size();
    }
  }
}

}  // namespace
}  // namespace tallyvon
