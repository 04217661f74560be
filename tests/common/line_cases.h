#pragma once
// Whole input lines with what "=" makes of them, shared by the engine's
// tests and the command-line evaluator's tests.

#include <ostream>
#include <string>
#include <vector>

#include "engine/evaluation.h"

namespace tallyvon::testing_cases {

struct LineCase {
  const char* name;
  std::string input;
  Outcome outcome;
  std::string result;  // for kCleared, kShown, kEvaluated
  std::string line;    // input line afterwards; "=" means unchanged
  std::string errorClass = "";
  std::string errorMessage = "";
};

inline void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

inline std::string zeros(int n) { return std::string(static_cast<std::size_t>(n), '0'); }

// Expected texts are the calculator's documented results; the awkward
// roundings ("76.2706035-76.2706034", "14.171*55.937-792.683227") come only
// from rounding each step to extended before double.
inline const std::vector<LineCase> kLineCases = {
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
    {"NonAsciiByte", "1あ2", Outcome::kRejected, "", "="},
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
    {"TwoRoundingsOfText", "76.2706035-76.2706034", Outcome::kEvaluated, "9.99999940631824E-8",
     "="},
    {"ProductRoundedToExtendedFirst", "14.171*55.937-792.683227", Outcome::kEvaluated, "0", "="},
    {"TwoToMinus46", "20.26*3.441-69.71466", Outcome::kEvaluated, "1.4210854715202E-14", "="},
    {"UnderflowIsSilent", "0." + zeros(320) + "1*0." + zeros(20) + "1", Outcome::kEvaluated, "0",
     "="},
    {"TinyTextIsSubnormal", "0." + zeros(323) + "5+0", Outcome::kEvaluated, "4.94065645841247E-324",
     "="},
    {"ManyFractionDigits", "0." + zeros(6000) + "1+1", Outcome::kEvaluated, "1", "="},
};

}  // namespace tallyvon::testing_cases
