// The "=" command on whole input lines: character rules, trailing
// operators, left-to-right order, conversion and float errors.

#include "engine/evaluation.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/decimal_separator.h"
#include "engine/errors.h"

namespace tallyvon {
namespace {

struct Case {
  const char* name;
  std::string input;
  Outcome outcome;
  std::string result;  // for kCleared, kShown, kEvaluated
  std::string line;    // input line afterwards; "=" means unchanged
  std::string errorClass = "";
  std::string errorMessage = "";
};

std::string zeros(int n) { return std::string(static_cast<std::size_t>(n), '0'); }

// Expected texts are the calculator's documented behaviour; the awkward
// roundings ("76.2706035-76.2706034", "14.171*55.937-792.683227") were
// checked by hand against exact extended arithmetic.
const Case kCases[] = {
    {"Empty", "", Outcome::kCleared, "", "="},
    {"Sum", "1+2", Outcome::kEvaluated, "3", "="},
    {"NoPrecedence", "1+2*3", Outcome::kEvaluated, "9", "="},
    {"NoPrecedenceDivision", "10-4/2", Outcome::kEvaluated, "3", "="},
    {"TwoThirds", "2/3", Outcome::kEvaluated, "0.666666666666667", "="},
    {"OneThird", "1/3", Outcome::kEvaluated, "0.333333333333333", "="},
    {"TenThirds", "10/3", Outcome::kEvaluated, "3.33333333333333", "="},
    {"HundredSevenths", "100/7", Outcome::kEvaluated, "14.2857142857143", "="},
    {"NegativeResult", "1-3", Outcome::kEvaluated, "-2", "="},
    {"NegativeFraction", "1-1.5", Outcome::kEvaluated, "-0.5", "="},
    {"PointOneTwo", "0.1+0.2", Outcome::kEvaluated, "0.3", "="},
    {"NegativeZero", "1-2*0", Outcome::kEvaluated, "0", "="},
    {"AllDigitsShownAsTyped", "007", Outcome::kShown, "007", "="},
    {"LeadingZerosConverted", "007+0", Outcome::kEvaluated, "7", "="},
    {"SingleNumberWithPoint", "1.50", Outcome::kEvaluated, "1.5", "="},
    {"SingleNumberWholeWithPoint", "3.0", Outcome::kEvaluated, "3", "="},
    {"TrailingOperator", "5+", Outcome::kShown, "5", "5"},
    {"TwoTrailing", "1+*", Outcome::kShown, "1", "1"},
    {"TrailingPointAndOperator", "1.+", Outcome::kShown, "1", "1"},
    {"TrailingThenEvaluated", "1+2-", Outcome::kEvaluated, "3", "1+2"},
    {"TrailingGoesBeforeCommaRule", "1,5+", Outcome::kRejected, "", "1,5"},
    {"TrailingGoesBeforeSpaceRule", "1 2+", Outcome::kRejected, "", "1 2"},
    {"LeadingOperatorBeforeTrailing", "+5+", Outcome::kRejected, "", "="},
    {"LeadingPlus", "+5", Outcome::kRejected, "", "="},
    {"LeadingMinus", "-5", Outcome::kRejected, "", "="},
    {"LeadingPoint", ".5", Outcome::kRejected, "", "="},
    {"TwoOperators", "2*-3", Outcome::kRejected, "", "="},
    {"TwoPoints", "1..2", Outcome::kRejected, "", "="},
    {"PointBeforeOperator", "5.+3", Outcome::kRejected, "", "="},
    {"Spaces", "1 + 2", Outcome::kRejected, "", "="},
    {"Comma", "1,5", Outcome::kRejected, "", "="},
    {"ExponentLetter", "1E5", Outcome::kRejected, "", "="},
    {"NonAsciiByte", "1\xE3\x81\x82" "2", Outcome::kRejected, "", "="},
    {"TwoPointsInNumber", "1.2.3", Outcome::kError, "", "=", "EConvertError",
     "'1.2.3' は浮動小数点数ではありません"},
    {"TwoPointsInLaterNumber", "4+1.2.3", Outcome::kError, "", "=", "EConvertError",
     "'1.2.3' は浮動小数点数ではありません"},
    {"ZeroDivide", "5/0", Outcome::kError, "", "=", "EZeroDivide", "0 による浮動小数点数除算"},
    {"InvalidOp", "0/0", Outcome::kError, "", "=", "EInvalidOp", "不正な浮動小数点数演算命令"},
    {"FaultStopsBeforeLaterNumber", "5/0+1.2.3", Outcome::kError, "", "=", "EZeroDivide",
     "0 による浮動小数点数除算"},
    {"ErrorAfterShortening", "1/0+", Outcome::kError, "", "1/0", "EZeroDivide",
     "0 による浮動小数点数除算"},
    {"HugeAllDigits", "1" + zeros(400), Outcome::kShown, "1" + zeros(400), "="},
    {"HugeNumberOverflows", "1" + zeros(400) + "+0", Outcome::kError, "", "=", "EOverflow",
     "浮動小数点数のオーバーフロー"},
    {"ProductOverflows", "1" + zeros(200) + "*1" + zeros(200), Outcome::kError, "", "=",
     "EOverflow", "浮動小数点数のオーバーフロー"},
    {"BeyondExtendedRange", "1" + zeros(5000) + ".5", Outcome::kError, "", "=", "EConvertError",
     "'1" + zeros(5000) + ".5' は浮動小数点数ではありません"},
    {"TenTo308", "1" + zeros(308) + "+0", Outcome::kEvaluated, "1E308", "="},
    {"TenTo15", "1000000000000000+0", Outcome::kEvaluated, "1E15", "="},
    {"Fifteen9s", "999999999999999+0", Outcome::kEvaluated, "999999999999999", "="},
    {"CarryIntoNewDigit", "999999999999999.5+0", Outcome::kEvaluated, "1E15", "="},
    {"TieDecidedOn18Digits", "100000000000000.5+0", Outcome::kEvaluated, "100000000000001", "="},
    {"FixedSmallest", "0.0001+0", Outcome::kEvaluated, "0.0001", "="},
    {"ScientificSmall", "0.00001+0", Outcome::kEvaluated, "1E-5", "="},
    {"ScientificFraction", "0.000012345+0", Outcome::kEvaluated, "1.2345E-5", "="},
    {"RoundsUpToFixed", "0.00009999999999999999+0", Outcome::kEvaluated, "0.0001", "="},
    {"StaysScientific", "0.0000999999999999999+0", Outcome::kEvaluated, "9.99999999999999E-5", "="},
    {"NegativeScientific", "0-0.00001", Outcome::kEvaluated, "-1E-5", "="},
    {"TenTo20", "100000000000000000000+0", Outcome::kEvaluated, "1E20", "="},
    {"BigProduct", "99999999999*99999999999", Outcome::kEvaluated, "9.9999999998E21", "="},
    {"Product17Digits", "123456789*987654321", Outcome::kEvaluated, "1.21932631112635E17", "="},
    {"TwoRoundingsOfText", "76.2706035-76.2706034", Outcome::kEvaluated, "9.99999940631824E-8", "="},
    {"ProductRoundedToExtendedFirst", "14.171*55.937-792.683227", Outcome::kEvaluated, "0", "="},
    {"TwoToMinus46", "20.26*3.441-69.71466", Outcome::kEvaluated, "1.4210854715202E-14", "="},
    {"UnderflowIsSilent", "0." + zeros(320) + "1*0." + zeros(20) + "1", Outcome::kEvaluated, "0", "="},
    {"TinyTextIsSubnormal", "0." + zeros(323) + "5+0", Outcome::kEvaluated, "4.94065645841247E-324", "="},
    {"ManyFractionDigits", "0." + zeros(6000) + "1+1", Outcome::kEvaluated, "1", "="},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class EvaluationTable : public ::testing::TestWithParam<Case> {};

TEST_P(EvaluationTable, GivesOutcomeTextsAndError) {
  const Case& c = GetParam();
  const Evaluation ev = evaluate(c.input);
  EXPECT_EQ(outcomeName(ev.outcome), std::string(outcomeName(c.outcome)));
  const std::string expectedLine = c.line == "=" ? c.input : c.line;
  EXPECT_EQ(ev.line, expectedLine);
  EXPECT_EQ(ev.lineShortened, expectedLine != c.input);
  if (c.outcome == Outcome::kCleared || c.outcome == Outcome::kShown ||
      c.outcome == Outcome::kEvaluated) {
    EXPECT_EQ(ev.result, c.result);
  }
  if (c.outcome == Outcome::kError) {
    ASSERT_TRUE(ev.error);
    try {
      ev.rethrowIfError();
      FAIL() << "no error rethrown";
    } catch (const Exception& e) {
      EXPECT_EQ(e.className(), c.errorClass);
      EXPECT_EQ(e.message(), c.errorMessage);
    }
  } else {
    EXPECT_FALSE(ev.error);
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, EvaluationTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With a comma as the decimal separator, a point in a number text is a
// conversion error, and results are written with the comma.
class CommaSeparator : public ::testing::Test {
 protected:
  void SetUp() override { setDecimalSeparator(','); }
  void TearDown() override { setDecimalSeparator('.'); }
};

TEST_F(CommaSeparator, WritesResultsWithComma) {
  EXPECT_EQ(evaluate("10/4").result, "2,5");
  EXPECT_EQ(evaluate("1/3").result, "0,333333333333333");
  EXPECT_EQ(evaluate("1*0.00001").outcome, Outcome::kError);
}

TEST_F(CommaSeparator, RejectsNumberTextWithPoint) {
  const Evaluation ev = evaluate("1.5");
  ASSERT_EQ(ev.outcome, Outcome::kError);
  try {
    ev.rethrowIfError();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.message(), "'1.5' は浮動小数点数ではありません");
  }
}

// A pasted line ending in a very long run of operators is shortened in one
// pass, without one nested evaluation per character.
TEST(TrailingRun, MillionOperatorsAreRemoved) {
  std::string line = "12+3";
  for (int i = 0; i < 1'000'000; ++i) line += "+-*/."[i % 5];
  const Evaluation ev = evaluate(line);
  EXPECT_EQ(ev.line, "12+3");
  EXPECT_EQ(ev.result, "15");
}

TEST(ResultMaxLength, IsWidthOverSevenRounded) {
  EXPECT_EQ(resultMaxLength(54), 8);
  EXPECT_EQ(resultMaxLength(69), 10);
  EXPECT_EQ(resultMaxLength(94), 13);
  EXPECT_EQ(resultMaxLength(3), 0);
  EXPECT_EQ(resultMaxLength(4), 1);
}

TEST(ApplyOperator, RoundsToExtendedBeforeDouble) {
  // 14.171 * 55.937 rounded to double directly would not cancel exactly.
  const double product = applyOperator(numberTextToDouble("14.171"), '*',
                                       numberTextToDouble("55.937"));
  EXPECT_EQ(applyOperator(product, '-', numberTextToDouble("792.683227")), 0.0);
  EXPECT_THROW(applyOperator(1e308, '*', 10), EOverflow);
  EXPECT_THROW(applyOperator(1, '/', 0), EZeroDivide);
  EXPECT_THROW(applyOperator(0, '/', 0), EInvalidOp);
  EXPECT_EQ(applyOperator(5e-324, '/', 2), 0.0);  // underflow is silent
}

}  // namespace
}  // namespace tallyvon
