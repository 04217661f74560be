#pragma once
// The "=" command: checks an input line against the character rules and
// evaluates it strictly from left to right, without operator precedence.
// Each step rounds to extended, then to double.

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

struct Evaluation {
  Outcome outcome = Outcome::kRejected;
  // The input line afterwards: the line with any trailing operators and
  // points removed (only when the first character is not one of them).
  std::string line;
  // Whether `line` differs from the line given. pressEquals (commands.h)
  // writes it back only then, and before anything else, so that an error
  // leaves the line shortened.
  bool lineShortened = false;
  // The result field's text afterwards, for kCleared, kShown and kEvaluated.
  std::string result;
  // The error, for kError: an EConvertError or EMathError.
  std::exception_ptr error;

  // Rethrows `error` when the outcome is kError.
  void rethrowIfError() const {
    if (error) std::rethrow_exception(error);
  }
};

// Evaluates one input line. Runs in time linear in the line's length, also
// for a long trailing run of operators.
// "1+2*3" -> kEvaluated "9";  "2/3" -> kEvaluated "0.666666666666667";
// "007" -> kShown "007";  "1+*" -> line "1", kShown "1" (all digits once
// shortened);  "2*-3" -> kRejected;  "1/0+" -> line "1/0", kError EZeroDivide
Evaluation evaluate(std::string_view line);

// An Evaluation that names the input line afterwards by its length instead
// of holding a copy: for a caller that keeps the line itself and may not
// need it (the input line afterwards is line.substr(0, lineLength)).
struct LineEvaluation {
  Outcome outcome = Outcome::kRejected;
  std::size_t lineLength = 0;
  std::string result;
  std::exception_ptr error;

  void rethrowIfError() const {
    if (error) std::rethrow_exception(error);
  }
};

// evaluate() without copying the line: the same outcome, result and error.
// "1+*" -> lineLength 1, kShown "1"; "2*-3" -> lineLength 4, kRejected
LineEvaluation evaluateInPlace(std::string_view line);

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
