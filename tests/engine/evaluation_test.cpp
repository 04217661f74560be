// The "=" command on whole input lines: character rules, trailing
// operators, left-to-right order, conversion and float errors.

#include "engine/evaluation.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/decimal_separator.h"
#include "engine/errors.h"
#include "tests/common/line_cases.h"

namespace tallyvon {
namespace {

using testing_cases::kLineCases;
using Case = testing_cases::LineCase;

class EvaluationTable : public ::testing::TestWithParam<Case> {};

TEST_P(EvaluationTable, GivesOutcomeTextsAndError) {
  const Case& c = GetParam();
  const Evaluation ev = evaluate(c.input);
  EXPECT_EQ(outcomeName(ev.outcome), std::string(outcomeName(c.outcome)));
  const std::string expectedLine = c.line == "=" ? c.input : c.line;
  EXPECT_EQ(c.input.substr(0, ev.lineLength), expectedLine);
  if (c.outcome == Outcome::kCleared || c.outcome == Outcome::kShown ||
      c.outcome == Outcome::kEvaluated) {
    EXPECT_EQ(ev.resultText(c.input), c.result);
  } else {
    EXPECT_EQ(ev.resultText(c.input), "");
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

INSTANTIATE_TEST_SUITE_P(Lines, EvaluationTable, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With a comma as the decimal separator, a point in a number text is a
// conversion error, and results are written with the comma.
class CommaSeparator : public ::testing::Test {
 protected:
  void SetUp() override { setDecimalSeparator(','); }
  void TearDown() override { setDecimalSeparator('.'); }
};

TEST_F(CommaSeparator, WritesResultsWithComma) {
  EXPECT_EQ(evaluate("10/4").valueText, "2,5");
  EXPECT_EQ(evaluate("1/3").valueText, "0,333333333333333");
  EXPECT_EQ(evaluate("123456789*987654321").valueText, "1,21932631112635E17");
  EXPECT_EQ(evaluate("12345/1000000000").valueText, "1,2345E-5");
  EXPECT_EQ(evaluate("1*0.00001").outcome, Outcome::kError);
}

// The comma is the point of a number there, under the same rules as "."
// elsewhere: a line the point key builds can be evaluated, and a result can
// be evaluated again.
TEST_F(CommaSeparator, CommaIsTheNumbersPoint) {
  struct Row {
    const char* line;
    Outcome outcome;
    const char* result;
    std::size_t lineLength;
  };
  const Row rows[] = {
      {"1,5+1", Outcome::kEvaluated, "2,5", 5}, {"2,5*2", Outcome::kEvaluated, "5", 5},
      {"1,50", Outcome::kEvaluated, "1,5", 4},  {"0,1+0,2", Outcome::kEvaluated, "0,3", 7},
      {"1,5+", Outcome::kEvaluated, "1,5", 3},  // a trailing operator goes
      {"1,", Outcome::kShown, "1", 1},          // and so does a trailing comma
      {",5", Outcome::kRejected, "", 2},        // a leading comma is a leading point
      {"1,,5", Outcome::kRejected, "", 4},      // two points in a row
      {"1,+5", Outcome::kRejected, "", 4},      // a point before an operator
      {"1,2,3", Outcome::kError, "", 5},        // two points in one number
      {"1.5+1,5", Outcome::kError, "", 7},      // "." is no point here
  };
  for (const Row& row : rows) {
    const Evaluation ev = evaluate(row.line);
    EXPECT_EQ(ev.outcome, row.outcome) << row.line;
    EXPECT_EQ(ev.resultText(row.line), row.result) << row.line;
    EXPECT_EQ(ev.lineLength, row.lineLength) << row.line;
  }
}

// With "." as the separator a comma is no number character at all.
TEST(PointSeparator, CommaIsRejected) { EXPECT_EQ(evaluate("1,5+1").outcome, Outcome::kRejected); }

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
  EXPECT_EQ(ev.lineLength, 4u);
  EXPECT_EQ(ev.valueText, "15");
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
  const double product =
      applyOperator(numberTextToDouble("14.171"), '*', numberTextToDouble("55.937"));
  EXPECT_EQ(applyOperator(product, '-', numberTextToDouble("792.683227")), 0.0);
  EXPECT_THROW(applyOperator(1e308, '*', 10), EOverflow);
  EXPECT_THROW(applyOperator(1, '/', 0), EZeroDivide);
  EXPECT_THROW(applyOperator(0, '/', 0), EInvalidOp);
  EXPECT_EQ(applyOperator(5e-324, '/', 2), 0.0);  // underflow is silent
}

}  // namespace
}  // namespace tallyvon
