// Number text conversions: the exact decimal exponent, the writing of
// extreme doubles, and the reading of number texts.

#include "engine/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "engine/decimal_scaling.h"
#include "engine/decimal_separator.h"
#include "engine/errors.h"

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
    const double p = std::strtod(("1e" + std::to_string(k)).c_str(), nullptr);  // the double nearest 10^k
    const double below = std::nextafter(p, 0.0);
    const double above = std::nextafter(p, INFINITY);
    const long double exact = nearestPowerOfTen(k).native();
    auto expected = [&](double v) { return static_cast<long double>(v) >= exact ? k + 1 : k; };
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

struct ReadCase {
  const char* name;
  const char* text;
  long double value;
};

const ReadCase kRead[] = {
    {"LeadingZeros", "007", 7.0L},
    {"TrailingZeros", "0.5000", 0.5L},
    {"Integer", "123456789", 123456789.0L},
    {"TwoToSixtyFour", "18446744073709551616", 18446744073709551616.0L},
    {"Tenth", "0.1", 1.0L / 10.0L},
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTable, ReadsValue) {
  EXPECT_EQ(textToNumber(GetParam().text).native(), GetParam().value);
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
  }
  EXPECT_THROW(textToNumber(std::string(4940, '9')), EConvertError);
}

TEST(TextToNumber, KeepsFourHundredDigitValueInExtended) {
  // Beyond the double range, but an ordinary extended value.
  const long double v = textToNumber("1" + std::string(400, '0')).native();
  EXPECT_GT(v, 9.9e399L);
  EXPECT_LT(v, 1.1e400L);
}

TEST(TextToNumber, FollowsSeparator) {
  setDecimalSeparator(',');
  EXPECT_THROW(textToNumber("1.5"), EConvertError);
  EXPECT_EQ(textToNumber("1,5").native(), 1.5L);
  setDecimalSeparator('.');
  EXPECT_THROW(textToNumber("1,5"), EConvertError);
}

TEST(DecimalSeparator, FromPosixLocaleIsPoint) {
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(localeDecimalSeparator(), '.');
  unsetenv("LC_ALL");
}

}  // namespace
}  // namespace tallyvon
