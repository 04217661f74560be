// The worked examples in the comments of the engine's headers (and of the
// shared text helpers it builds on), one row each, quoted as they stand.
// When a row fails, either the behaviour changed or the comment is wrong:
// fix whichever it is, so that the headers stay true.

#include <gtest/gtest.h>

#include <string>

#include "common/ascii.h"
#include "common/message_pattern.h"
#include "common/utf8.h"
#include "engine/commands.h"
#include "engine/decimal_scaling.h"
#include "engine/errors.h"
#include "engine/evaluation.h"
#include "engine/exact_division.h"
#include "engine/extended.h"
#include "engine/float_environment.h"
#include "engine/number_text.h"

namespace tallyvon {
namespace {

ExtendedBits bitsOf(std::uint16_t signAndExponent, std::uint64_t significand) {
  return {signAndExponent, significand};
}

// evaluation.h: evaluate()
struct LineExample {
  const char* input;
  Outcome outcome;
  const char* line;    // the input line afterwards
  const char* result;  // for kShown and kEvaluated
  const char* error;   // the error's class, for kError
};

// clang-format off
constexpr LineExample kLineExamples[] = {
    {"1+2*3", Outcome::kEvaluated, "1+2*3", "9",                 ""},
    {"2/3",   Outcome::kEvaluated, "2/3",   "0.666666666666667", ""},
    {"007",   Outcome::kShown,     "007",   "007",               ""},
    {"1+*",   Outcome::kShown,     "1",     "1",                 ""},
    {"2*-3",  Outcome::kRejected,  "2*-3",  "",                  ""},
    {"1/0+",  Outcome::kError,     "1/0",   "",                  "EZeroDivide"},
};
// clang-format on

TEST(HeaderExamples, Evaluation) {
  for (const LineExample& example : kLineExamples) {
    SCOPED_TRACE(example.input);
    const Evaluation ev = evaluate(example.input);
    EXPECT_EQ(ev.outcome, example.outcome);
    const std::string_view input = example.input;
    EXPECT_EQ(input.substr(0, ev.lineLength), example.line);
    EXPECT_EQ(ev.resultText(input), example.result);
    std::string error;
    try {
      ev.rethrowIfError();
    } catch (const Exception& e) {
      error = e.className();
    }
    EXPECT_EQ(error, example.error);
  }
  EXPECT_EQ(resultMaxLength(54), 8);
}

// number_text.h: numberToText() and textToNumber()
TEST(HeaderExamples, NumberText) {
  EXPECT_EQ(numberToText(2.0 / 3), "0.666666666666667");
  EXPECT_EQ(numberToText(1e15), "1E15");
  EXPECT_EQ(numberToText(1.2345e-5), "1.2345E-5");
  EXPECT_EQ(numberToText(-0.0), "0");
  EXPECT_EQ(numberToText(5e-324), "4.94065645841247E-324");

  EXPECT_EQ(textToNumber("007").bits(), Extended::fromInt(7).bits());
  EXPECT_EQ(textToNumber("0.5000").bits(), Extended::fromDouble(0.5).bits());
  EXPECT_THROW(textToNumber("1.2.3"), EConvertError);
}

// commands.h: withoutLastCharacter(), behind "BACK"
TEST(HeaderExamples, Back) {
  EXPECT_EQ(withoutLastCharacter("10"), "1");
  EXPECT_EQ(withoutLastCharacter(""), "");
  EXPECT_EQ(withoutLastCharacter("1あ"), "1");
  EXPECT_EQ(withoutLastCharacter("1\xE3\x81"), "1\xE3");
  EXPECT_EQ(withoutLastCharacter("1\xC0\x80"), "1\xC0");
}

// errors.h and float_environment.h
TEST(HeaderExamples, Errors) {
  EXPECT_EQ(EConvertError("1.2.3").message(), "'1.2.3' は浮動小数点数ではありません");
  EXPECT_THROW(throwOnFloatFault(kDivisionByZero), EZeroDivide);
  EXPECT_THROW(throwOnFloatFault(kInvalidOperation | kOverflow), EInvalidOp);
}

// extended.h and extended_bits.h
TEST(HeaderExamples, Extended) {
  clearFloatFaults();
  EXPECT_EQ((Extended::fromInt(1) / Extended::fromInt(3)).bits(),
            bitsOf(0x3FFD, 0xAAAAAAAAAAAAAAAB));

  clearFloatFaults();
  const Extended infinity = fenced(fenced(Extended::fromInt(5)) / Extended());
  EXPECT_EQ(infinity.bits(), bitsOf(0x7FFF, 0x8000000000000000));
  EXPECT_EQ(raisedFloatFaults(), kDivisionByZero);
  clearFloatFaults();

  EXPECT_EQ(Extended::fromInt(5).nearestInteger().bits(), Extended::fromInt(5).bits());
  EXPECT_EQ((Extended::fromInt(-7) / Extended::fromInt(2)).truncated().toInt64(), -3);

  EXPECT_EQ(Extended::fromInt(1).bits(), bitsOf(0x3FFF, 0x8000000000000000));
  EXPECT_EQ(Extended::fromInt(-2).bits(), bitsOf(0xC000, 0x8000000000000000));
  EXPECT_EQ(Extended::fromScaledInteger(1, -16445).bits(), bitsOf(0x0000, 0x0000000000000001));
  EXPECT_EQ(Extended::fromConstant({0xA000000000000000, -60}).bits(), Extended::fromInt(10).bits());
}

// decimal_scaling.h and exact_division.h
TEST(HeaderExamples, PowersOfTen) {
  EXPECT_EQ(scaleByPowerOfTen(Extended::fromInt(3), 2).bits(), Extended::fromInt(300).bits());
  // The extended value nearest 0.1.
  EXPECT_EQ(scaleByPowerOfTen(Extended::fromInt(1), -1).bits(), bitsOf(0x3FFB, 0xCCCCCCCCCCCCCCCD));

  EXPECT_EQ(divideByPowerOfTenOnce(Extended::fromInt(3), 1).bits(), textToNumber("0.3").bits());
  EXPECT_TRUE(divideByPowerOfTenOnce(Extended::fromInt(1), 9900).isZero());
  const Extended m = Extended::fromUint64(123456789);
  EXPECT_EQ(divideByPowerOfTenOnce(m, 0).bits(), m.bits());
}

// common/ascii.h, common/message_pattern.h and common/utf8.h
TEST(HeaderExamples, TextHelpers) {
  EXPECT_TRUE(isAsciiDigit('7'));
  EXPECT_FALSE(isAsciiDigit('a'));
  EXPECT_FALSE(isAsciiDigit('\xB9'));
  EXPECT_EQ(hexDigitValue('7'), 7);
  EXPECT_EQ(hexDigitValue('f'), 15);
  EXPECT_EQ(hexDigitValue('F'), 15);
  EXPECT_EQ(hexDigitValue('g'), -1);
  EXPECT_EQ(fillMessagePattern("'%s' は浮動小数点数ではありません", "1.2.3"),
            "'1.2.3' は浮動小数点数ではありません");
  EXPECT_EQ(fillMessagePattern("%s に書き込めません", "/opt/a.ini"), "/opt/a.ini に書き込めません");

  struct Utf8Example {
    const char* bytes;
    std::size_t length;
    bool valid;
    char32_t codePoint;
  };
  const Utf8Example utf8Examples[] = {
      {"あ", 3, true, U'\u3042'}, {"\xE3\x81", 2, false, 0}, {"\xE0\x80", 1, false, 0},
      {"\xFF", 1, false, 0},      {"A", 1, true, U'A'},
  };
  const Utf8Example lastUtf8Examples[] = {
      {"1あ", 3, true, U'\u3042'}, {"1\xE3\x81", 2, false, 0}, {"1\xC0\x80", 1, false, 0},
      {"あ\x82", 1, false, 0},     {"1", 1, true, U'1'},
  };
  const auto check = [](const Utf8Example& example, const Utf8Character& c) {
    EXPECT_EQ(c.length, example.length) << example.bytes;
    EXPECT_EQ(c.valid, example.valid) << example.bytes;
    if (example.valid) {
      EXPECT_EQ(c.codePoint, example.codePoint) << example.bytes;
    }
  };
  for (const Utf8Example& example : utf8Examples) check(example, firstUtf8Character(example.bytes));
  for (const Utf8Example& example : lastUtf8Examples) {
    check(example, lastUtf8Character(example.bytes));
  }
}

}  // namespace
}  // namespace tallyvon
