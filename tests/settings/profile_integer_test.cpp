#include "settings/profile_integer.h"

#include <gtest/gtest.h>

#include <climits>

namespace tallyvon {
namespace {

struct IntegerCase {
  const char* name;
  const char* text;
  std::optional<std::int32_t> expected;
};

class ProfileInteger : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ProfileInteger, ReadsTheTextOrRejectsIt) {
  const IntegerCase& c = GetParam();
  EXPECT_EQ(parseProfileInteger(c.text), c.expected) << "text: \"" << c.text << "\"";
}

constexpr std::optional<std::int32_t> kRejected = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileInteger,
    ::testing::Values(
        IntegerCase{"ZeroXPrefix", "0x1F", 31}, IntegerCase{"CapitalZeroXPrefix", "0X1f", 31},
        IntegerCase{"DollarPrefix", "$1F", 31}, IntegerCase{"BareXPrefix", "x1F", 31},
        IntegerCase{"CapitalXPrefix", "X1f", 31}, IntegerCase{"SpacesThenZeroX", "  0x1F", 31},
        IntegerCase{"LeadingZeros", "007", 7}, IntegerCase{"LeadingSpaces", " 42", 42},
        IntegerCase{"Negative", "-5", -5}, IntegerCase{"PlusSign", "+5", 5},
        IntegerCase{"Zero", "0", 0}, IntegerCase{"NegativeZero", "-0", 0},
        IntegerCase{"Largest", "2147483647", INT_MAX},
        IntegerCase{"Smallest", "-2147483648", INT_MIN}, IntegerCase{"AllBitsSet", "$FFFFFFFF", -1},
        IntegerCase{"HighBitOnly", "$80000000", INT_MIN},
        IntegerCase{"HexLeadingZerosNotCounted", "$000000001", 1},
        IntegerCase{"Empty", "", kRejected}, IntegerCase{"OnlySpaces", "   ", kRejected},
        IntegerCase{"SignBeforeHexPrefix", "-0x10", kRejected},
        IntegerCase{"PrefixWithoutDigits", "0x", kRejected},
        IntegerCase{"DollarWithoutDigits", "$", kRejected},
        IntegerCase{"SignWithoutDigits", "-", kRejected},
        IntegerCase{"TrailingLetters", "12px", kRejected},
        IntegerCase{"TrailingBlank", "42 ", kRejected},
        IntegerCase{"TabIsNoSpace", "\t42", kRejected},
        IntegerCase{"SpaceAfterSign", "- 5", kRejected},
        IntegerCase{"TooLarge", "2147483648", kRejected},
        IntegerCase{"TooSmall", "-2147483649", kRejected},
        IntegerCase{"NineHexDigits", "$100000000", kRejected},
        IntegerCase{"HugeDecimal", "99999999999999999999999", kRejected},
        IntegerCase{"NotHexDigit", "0x1G", kRejected},
        IntegerCase{"DoubleZeroX", "00x1F", kRejected}, IntegerCase{"Exponent", "1e3", kRejected},
        IntegerCase{"Fraction", "12.5", kRejected}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallyvon
