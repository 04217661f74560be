// The two builds of the engine's extended arithmetic side by side: the
// native one (x87 long double) and the portable one (MPFR), compiled into
// this program in namespaces of their own, must give the same bits, the same
// fault flags and the same texts for every case. Over a million generated
// cases with fixed seeds: extended operations and roundings around the
// limits of both formats, arithmetic steps, number texts read and doubles
// written, and whole input lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <random>
#include <string>

#include "tests/engine/backend_probe.h"
#include "tests/engine/random_cases.h"

namespace tallyvon {
const backend_probe::Backend& probedBackend();
}
namespace tallyvon_portable {
const backend_probe::Backend& probedBackend();
}

namespace backend_probe {

void PrintTo(const Bits& b, std::ostream* os) {
  char text[40];
  std::snprintf(text, sizeof text, "{0x%04X, 0x%016llX}", static_cast<unsigned>(b.signAndExponent),
                static_cast<unsigned long long>(b.significand));
  *os << text;
}

void PrintTo(const Flagged& f, std::ostream* os) {
  PrintTo(f.value, os);
  *os << " faults " << f.faults;
}

void PrintTo(const RoundedToDouble& r, std::ostream* os) {
  *os << std::hexfloat << std::bit_cast<double>(r.doubleBits) << " faults " << r.faults;
}

void PrintTo(const Outcome& o, std::ostream* os) {
  *os << std::hexfloat << std::bit_cast<double>(o.doubleBits) << ' ';
  PrintTo(o.value, os);
  *os << " \"" << o.text << "\" " << o.error;
}

}  // namespace backend_probe

namespace {

using backend_probe::Bits;
using tallyvon::testing_random::DoubleSource;
using tallyvon::testing_random::randomNumberText;

const backend_probe::Backend& native() { return tallyvon::probedBackend(); }
const backend_probe::Backend& portable() { return tallyvon_portable::probedBackend(); }

constexpr int kExtendedOperationCases = 200'000;
constexpr int kRoundingToDoubleCases = 100'000;
constexpr int kNearestIntegerCases = 50'000;
constexpr int kScalingCases = 50'000;
constexpr int kArithmeticStepCases = 300'000;
constexpr int kReadNumberCases = 200'000;
constexpr int kLongNumberTextCases = 400;
constexpr int kWrittenNumberCases = 150'000;
constexpr int kWholeLineCases = 20'000;
static_assert(kExtendedOperationCases + kRoundingToDoubleCases + kNearestIntegerCases +
                  kScalingCases + kArithmeticStepCases + kReadNumberCases + kLongNumberTextCases +
                  kWrittenNumberCases + kWholeLineCases >=
              1'000'000);

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
constexpr int kBias = 16383;
constexpr int kLargestBiased = 0x7FFE;
// Biased exponents of the double limits: the smallest subnormal double
// 2^-1074 and the largest double just below 2^1024.
constexpr int kDoubleSubnormalBiased = kBias - 1074;
constexpr int kDoubleTopBiased = kBias + 1023;

// Extended values from anywhere in the format, and more of them where
// roundings and faults happen: both ends of the extended range, the
// extended subnormals, the limits of the double range, and significands
// with few bits (exact results and ties).
class ExtendedSource {
 public:
  explicit ExtendedSource(std::uint64_t seed) : rng_(seed) {}

  Bits next() {
    switch (rng_() % 8) {
      case 0: return normal(static_cast<int>(1 + rng_() % kLargestBiased));
      case 1: return normal(static_cast<int>(1 + rng_() % 80));
      case 2: return normal(static_cast<int>(kLargestBiased - rng_() % 80));
      case 3: return subnormal();
      case 4: return normal(kDoubleSubnormalBiased - 70 + static_cast<int>(rng_() % 140));
      case 5: return normal(kDoubleTopBiased - 70 + static_cast<int>(rng_() % 140));
      case 6: return normal(kBias - 70 + static_cast<int>(rng_() % 140));
      default: return special();
    }
  }

  // A partner for `a` with which `op` lands somewhere interesting: close in
  // exponent for sums (cancellation, ties), and for products and quotients
  // a result near the extended limits, near the double limits or anywhere.
  Bits partner(Bits a, char op) {
    if (rng_() % 16 == 0) return special();
    if (rng_() % 16 == 0) return next();
    const int ea = a.signAndExponent & 0x7FFF;
    if (op == '+' || op == '-') return normal(clamp(ea - static_cast<int>(rng_() % 72)));
    int target = 0;
    switch (rng_() % 5) {
      case 0: target = kLargestBiased - static_cast<int>(rng_() % 3); break;
      case 1: target = static_cast<int>(rng_() % 70) - 64; break;  // extended subnormals
      case 2: target = kDoubleTopBiased + static_cast<int>(rng_() % 3) - 1; break;
      case 3: target = kDoubleSubnormalBiased + static_cast<int>(rng_() % 56) - 2; break;
      default: target = static_cast<int>(1 + rng_() % kLargestBiased); break;
    }
    const int eb = op == '*' ? target - ea + kBias : ea - target + kBias;
    return eb < 1 ? subnormal() : normal(clamp(eb));
  }

  // Values that round to double at a tie, or one unit of the extended
  // format beside it, at every place where the double rounding can fall.
  Bits aroundDoubleTie() {
    const int e = rng_() % 2 == 0 ? kDoubleSubnormalBiased - 2 + static_cast<int>(rng_() % 56)
                                  : kDoubleTopBiased - 1 + static_cast<int>(rng_() % 3);
    Bits b = normal(e);
    // Bits of the significand kept in a double at this exponent.
    const int kept = std::max(0, std::min(53, e - kDoubleSubnormalBiased + 1));
    const int half = 63 - kept;  // the bit worth half a unit of the double
    if (half >= 0 && half < 64) {
      const std::uint64_t below = (std::uint64_t{1} << half) - 1;
      b.significand = (b.significand & ~((below << 1) | 1)) | (std::uint64_t{1} << half);
      b.significand += static_cast<std::uint64_t>(static_cast<int>(rng_() % 3) - 1);
      b.significand |= kTopBit;
    }
    return b;
  }

  std::mt19937_64& rng() { return rng_; }

 private:
  static int clamp(int e) { return std::max(1, std::min(kLargestBiased, e)); }

  std::uint16_t sign() { return (rng_() & 1) ? 0x8000 : 0; }

  std::uint64_t significand() {
    switch (rng_() % 4) {
      case 0: return kTopBit | (rng_() & rng_() & rng_());  // few bits set
      case 1: return kTopBit | (rng_() << (rng_() % 64));   // zeros at the end
      case 2: return ~std::uint64_t{0} - rng_() % 4;        // all ones
      default: return kTopBit | rng_();
    }
  }

  Bits normal(int biased) { return {static_cast<std::uint16_t>(sign() | biased), significand()}; }

  Bits subnormal() {
    const std::uint64_t s = significand() >> (1 + rng_() % 63);
    return {sign(), s == 0 ? 1 : s};
  }

  Bits special() {
    switch (rng_() % 6) {
      case 0: return {sign(), 0};                                             // zeros
      case 1: return {static_cast<std::uint16_t>(sign() | 0x7FFF), kTopBit};  // infinities
      case 2: return {static_cast<std::uint16_t>(sign() | kBias), kTopBit};   // +-1
      default: {  // small whole numbers and halves
        const std::uint64_t n = 1 + rng_() % 4096;
        const int shift = std::countl_zero(n);
        return {static_cast<std::uint16_t>(sign() |
                                           (kBias + 63 - shift - static_cast<int>(rng_() % 2))),
                n << shift};
      }
    }
  }

  std::mt19937_64 rng_;
};

constexpr char kOperators[] = {'+', '-', '*', '/'};

TEST(BackendDifferential, ExtendedOperationsAgree) {
  ExtendedSource source(611);
  for (int i = 0; i < kExtendedOperationCases; ++i) {
    const Bits a = source.next();
    const char op = kOperators[source.rng()() % 4];
    const Bits b = source.partner(a, op);
    ASSERT_EQ(native().operate(a, op, b), portable().operate(a, op, b))
        << ::testing::PrintToString(a) << ' ' << op << ' ' << ::testing::PrintToString(b);
  }
}

TEST(BackendDifferential, RoundingToDoubleAgrees) {
  ExtendedSource source(612);
  for (int i = 0; i < kRoundingToDoubleCases; ++i) {
    const Bits x = i % 2 == 0 ? source.aroundDoubleTie() : source.next();
    ASSERT_EQ(native().toDouble(x), portable().toDouble(x)) << ::testing::PrintToString(x);
  }
}

TEST(BackendDifferential, NearestIntegerAndTruncationAgree) {
  ExtendedSource source(613);
  for (int i = 0; i < kNearestIntegerCases; ++i) {
    Bits x = source.next();
    if (i % 2 == 0) {  // where whole numbers and halves are: below 2^66
      x.signAndExponent = static_cast<std::uint16_t>((x.signAndExponent & 0x8000) |
                                                     (kBias - 3 + source.rng()() % 70));
      x.significand |= kTopBit;
    }
    ASSERT_EQ(native().nearestInteger(x), portable().nearestInteger(x))
        << ::testing::PrintToString(x);
    ASSERT_EQ(native().truncated(x), portable().truncated(x)) << ::testing::PrintToString(x);
  }
}

TEST(BackendDifferential, ScalingByPowersOfTenAgrees) {
  ExtendedSource source(614);
  for (int i = 0; i < kScalingCases; ++i) {
    const Bits x = source.next();
    const int p = static_cast<int>(source.rng()() % 10239) - 5119;
    ASSERT_EQ(native().scaleByPowerOfTen(x, p), portable().scaleByPowerOfTen(x, p))
        << ::testing::PrintToString(x) << " 10^" << p;
  }
}

TEST(BackendDifferential, ArithmeticStepsAgree) {
  DoubleSource source(615);
  for (int i = 0; i < kArithmeticStepCases; ++i) {
    const double a = source.next();
    const double b = (i % 97 == 0) ? 0.0 : source.next();
    const char op = kOperators[source.rng()() % 4];
    ASSERT_EQ(native().applyOperator(a, op, b), portable().applyOperator(a, op, b))
        << std::hexfloat << a << ' ' << op << ' ' << b;
  }
}

TEST(BackendDifferential, ReadNumbersAgree) {
  std::mt19937_64 rng(616);
  for (int i = 0; i < kReadNumberCases; ++i) {
    const std::string text = randomNumberText(rng);
    ASSERT_EQ(native().textToNumber(text), portable().textToNumber(text)) << text;
  }
}

// Integers at the edge of the extended range, tiny values, more fraction
// digits than the scaling table reaches, long mantissas with fractions.
TEST(BackendDifferential, LongNumberTextsAgree) {
  std::mt19937_64 rng(617);
  for (int i = 0; i < kLongNumberTextCases; ++i) {
    std::string text;
    switch (i % 4) {
      case 0:
        text = std::to_string(1 + rng() % 9) + std::string(4920 + rng() % 20, '0' + rng() % 10);
        break;
      case 1: text = "0." + std::string(4890 + rng() % 140, '0') + std::to_string(rng()); break;
      case 2:
        text = "0." + std::string(5000 + rng() % 3000, '0') + std::to_string(rng()) +
               std::string(rng() % 300, '7');
        break;
      default:
        text = std::to_string(rng()) + std::string(rng() % 400, '3') + "." +
               std::string(rng() % 5500, '1');
        break;
    }
    ASSERT_EQ(native().textToNumber(text), portable().textToNumber(text))
        << text.substr(0, 60) << "... " << text.size();
  }
}

TEST(BackendDifferential, WrittenNumbersAgree) {
  DoubleSource source(618);
  for (int i = 0; i < kWrittenNumberCases; ++i) {
    const double v = source.next();
    ASSERT_EQ(native().numberToText(v), portable().numberToText(v)) << std::hexfloat << v;
  }
}

// Lines of number texts and operators, some with a trailing run of
// operators or a character that the rules reject.
TEST(BackendDifferential, WholeLinesAgree) {
  std::mt19937_64 rng(619);
  const std::string extras = "+-*/.,E ";
  for (int i = 0; i < kWholeLineCases; ++i) {
    std::string line = randomNumberText(rng).substr(0, 1 + rng() % 30);
    for (int terms = static_cast<int>(rng() % 6); terms > 0; --terms) {
      line += kOperators[rng() % 4];
      line += randomNumberText(rng).substr(0, 1 + rng() % 30);
    }
    if (rng() % 8 == 0) line += extras[rng() % extras.size()];
    if (rng() % 16 == 0) line.insert(rng() % line.size(), 1, extras[rng() % extras.size()]);
    ASSERT_EQ(native().evaluate(line), portable().evaluate(line)) << line;
  }
}

}  // namespace
