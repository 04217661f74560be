// Number text conversions: the exact decimal exponent, the writing of
// extreme doubles, and the reading of number texts.

#include "engine/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "engine/decimal_scaling.h"
#include "engine/decimal_separator.h"
#include "engine/errors.h"
#include "engine/exact_division.h"
#include "tests/engine/extended_printing.h"

namespace tallyvon {
namespace {

struct TextCase {
  const char* name;
  double value;
  const char* text;
};

const TextCase kWritten[] = {
    {"Zero", 0.0, "0"},
    {"NegativeZero", -0.0, "0"},
    {"One", 1.0, "1"},
    {"TwoThirds", 2.0 / 3.0, "0.666666666666667"},
    {"PointThreeWithError", 0.30000000000000004, "0.3"},
    {"SmallestNormal", DBL_MIN, "2.2250738585072E-308"},
    {"SmallestSubnormal", std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    {"Largest", DBL_MAX, "1.79769313486232E308"},
    {"NegativeLargest", -DBL_MAX, "-1.79769313486232E308"},
    {"TenTo14", 1e14, "100000000000000"},
    {"JustBelowTenTo15", 999999999999999.0, "999999999999999"},
    {"TenTo15", 1e15, "1E15"},
    {"TenTo22", 1e22, "1E22"},
    {"TenTo23", 1e23, "1E23"},
    {"TenToMinus4", 1e-4, "0.0001"},
    {"TenToMinus5", 1e-5, "1E-5"},
    {"OneAndAHalf", 1.5, "1.5"},
    {"Negative", -2.5, "-2.5"},
    {"IntegerWithZeros", 1200.0, "1200"},
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class WrittenTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(WrittenTable, WritesFifteenDigits) {
  EXPECT_EQ(numberToText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, WrittenTable, ::testing::ValuesIn(kWritten),
                         [](const auto& info) { return std::string(info.param.name); });

// The exponent must be exact right at powers of ten and one double away
// from them, also where 10^k is not a double and for subnormals.
TEST(DecimalExponent, IsExactAroundEveryPowerOfTen) {
  for (int k = -323; k <= 308; ++k) {
    const double p =
        std::strtod(("1e" + std::to_string(k)).c_str(), nullptr);  // the double nearest 10^k
    const double below = std::nextafter(p, 0.0);
    const double above = std::nextafter(p, INFINITY);
    const Extended exact = nearestPowerOfTen(k);
    auto expected = [&](double v) { return Extended::fromDouble(v) >= exact ? k + 1 : k; };
    EXPECT_EQ(decimalExponent(p), expected(p)) << "10^" << k;
    EXPECT_EQ(decimalExponent(below), expected(below)) << "below 10^" << k;
    EXPECT_EQ(decimalExponent(above), expected(above)) << "above 10^" << k;
  }
  EXPECT_EQ(decimalExponent(std::numeric_limits<double>::denorm_min()), -323);
  EXPECT_EQ(decimalExponent(DBL_MAX), 309);
  EXPECT_EQ(decimalExponent(1.0), 1);
  EXPECT_EQ(decimalExponent(0.999999999999), 0);
  EXPECT_EQ(decimalExponent(-10.0), 2);
}

// The value read is significand * 2^exponent.
struct ReadCase {
  const char* name;
  const char* text;
  std::uint64_t significand;
  int exponent;
};

const ReadCase kRead[] = {
    {"LeadingZeros", "007", 7, 0},
    {"TrailingZeros", "0.5000", 1, -1},
    {"Integer", "123456789", 123456789, 0},
    {"TwoToSixtyFour", "18446744073709551616", 1, 64},
    {"Tenth", "0.1", 0xCCCCCCCCCCCCCCCD, -67},  // the extended value nearest 1/10
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTable, ReadsValue) {
  const Extended expected =
      Extended::fromScaledInteger(GetParam().significand, GetParam().exponent);
  EXPECT_EQ(textToNumber(GetParam().text).bits(), expected.bits());
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadTable, ::testing::ValuesIn(kRead),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextToNumber, RejectsWithTheTextInTheMessage) {
  try {
    textToNumber("1.2.3");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.message(), "'1.2.3' は浮動小数点数ではありません");
    EXPECT_STREQ(e.className(), "EConvertError");
    EXPECT_EQ(e.numberText(), "1.2.3");
  }
  EXPECT_THROW(textToNumber(std::string(4940, '9')), EConvertError);
}

TEST(TextToNumber, KeepsFourHundredDigitValueInExtended) {
  // Beyond the double range, but an ordinary extended value.
  const Extended v = textToNumber("1" + std::string(400, '0'));
  EXPECT_TRUE(scaleByPowerOfTen(Extended::fromInt(99), 398) < v);
  EXPECT_TRUE(v < scaleByPowerOfTen(Extended::fromInt(11), 399));
}

// Up to 10^27 the power of ten is an extended value itself, so one division
// by it is the single rounding that the long division must give.
TEST(DivideByPowerOfTenOnce, MatchesOneDivisionWhereThePowerIsExact) {
  std::mt19937_64 rng(1215);
  Extended power = Extended::fromInt(1);
  for (std::uint64_t n = 1; n <= 27; ++n) {
    power = power * Extended::fromInt(10);
    for (int i = 0; i < 2000; ++i) {
      const std::uint64_t m = rng() >> (rng() % 64);
      const Extended whole = Extended::fromUint64(m);
      ASSERT_EQ(divideByPowerOfTenOnce(whole, n).bits(), (whole / power).bits())
          << m << " / 10^" << n;
    }
  }
}

// The separator is process-wide: put it back as it was found.
class SeparatorTest : public ::testing::Test {
 protected:
  void SetUp() override { separator_ = decimalSeparator(); }
  void TearDown() override { setDecimalSeparator(separator_); }

 private:
  char separator_ = '.';
};

TEST_F(SeparatorTest, ConversionsFollowTheSeparator) {
  setDecimalSeparator(',');
  EXPECT_THROW(textToNumber("1.5"), EConvertError);
  EXPECT_EQ(textToNumber("1,5").bits(), Extended::fromDouble(1.5).bits());
  EXPECT_EQ(numberToText(2.5), "2,5");
  setDecimalSeparator('.');
  EXPECT_THROW(textToNumber("1,5"), EConvertError);
  EXPECT_EQ(numberToText(2.5), "2.5");
}

}  // namespace
}  // namespace tallyvon
