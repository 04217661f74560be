#pragma once
// The "=" command: checks an input line against the character rules and
// evaluates it strictly from left to right, without operator precedence.
// Each step rounds to extended, then to double.

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace tallyvon {

enum class Outcome {
  kRejected,   // a character rule failed: nothing changes
  kCleared,    // empty line: the result field becomes empty
  kShown,      // all digits: the result field shows the line as typed
  kEvaluated,  // the result field's maximum length is set, then the value is shown
  kError,      // a conversion or float error; the result field is unchanged
};

// "rejected", "cleared", "shown", "evaluated", "error".
const char* outcomeName(Outcome outcome);

// What one "=" did to an input line. The input line afterwards and, for
// kShown, the result are parts of the line given to evaluate(), named by
// their length rather than copied: a caller that keeps the line (the
// command, tallyvon-eval) takes them from it, and a line of any length is
// never held twice.
struct Evaluation {
  Outcome outcome = Outcome::kRejected;
  // The input line afterwards is line.substr(0, lineLength): the line with
  // any trailing operators and points removed (only when the first
  // character is not one of them). pressEquals (commands.h) writes it back
  // only when it is shorter, and before anything else, so that an error
  // leaves the line shortened.
  std::size_t lineLength = 0;
  // The number-to-text conversion of the value, for kEvaluated; empty
  // otherwise.
  std::string valueText;
  // The error, for kError: an EConvertError or EMathError.
  std::exception_ptr error;

  // The result field's text afterwards, for kCleared (empty), kShown (the
  // input line afterwards, a view into `line`) and kEvaluated (valueText);
  // empty for the other outcomes. `line` is the line given to evaluate().
  std::string_view resultText(std::string_view line) const {
    return outcome == Outcome::kShown ? line.substr(0, lineLength) : std::string_view(valueText);
  }

  // Rethrows `error` when the outcome is kError.
  void rethrowIfError() const {
    if (error) std::rethrow_exception(error);
  }
};

// Evaluates one input line. Runs in time linear in the line's length, also
// for a long trailing run of operators, and copies nothing of the line.
// "1+2*3" -> kEvaluated "9";  "2/3" -> kEvaluated "0.666666666666667";
// "007" -> kShown "007";  "1+*" -> lineLength 1, kShown "1" (all digits once
// shortened);  "2*-3" -> lineLength 4, kRejected;  "1/0+" -> lineLength 3,
// kError EZeroDivide
// The point of a number is ".", and also the decimal separator in use when
// that is another punctuation character: with "," the line "1,5+1" ->
// kEvaluated "2,5", while "1.5" stays a number text that the conversion
// rejects.
Evaluation evaluate(std::string_view line);

// One step of the left-to-right evaluation: acc op operand, rounded to
// extended, then to double. op is one of "+-*/".
// Throws EInvalidOp (0/0), EZeroDivide (x/0) or EOverflow (beyond the
// largest double); underflow gives a subnormal or zero silently.
double applyOperator(double acc, char op, double operand);

// Rounds a converted number to double; throws EOverflow beyond the largest
// double.
double numberTextToDouble(std::string_view numberText);

// The result field's maximum length for its width in pixels: width / 7,
// rounded to the nearest whole number. 54 -> 8.
int resultMaxLength(int resultFieldWidth);

}  // namespace tallyvon
