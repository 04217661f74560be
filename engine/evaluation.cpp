#include "engine/evaluation.h"

#include <algorithm>
#include <cmath>

#include "common/ascii.h"
#include "engine/decimal_separator.h"
#include "engine/errors.h"
#include "engine/extended.h"
#include "engine/float_environment.h"
#include "engine/number_text.h"

namespace tallyvon {

namespace {

// The character classes of one evaluation. The point of a number is ".",
// and also the decimal separator in use where that is another punctuation
// character (a comma, say), so that a line the point key builds in such a
// locale can be evaluated; a "." there still reaches the conversion, which
// rejects it with its message.
class CharacterClasses {
 public:
  explicit CharacterClasses(char separator)
      : separatorPoint_(separator != '.' && isAsciiPunctuation(separator) && !isOperator(separator)
                            ? separator
                            : '.') {}

  bool isNumberCharacter(char c) const { return isAsciiDigit(c) || isPoint(c); }
  bool isOperatorOrPoint(char c) const { return isOperator(c) || isPoint(c); }
  // "*", "+" and every code from "-" to "9", and the separator.
  bool isPermitted(char c) const {
    return c == '*' || c == '+' || (c >= '-' && c <= '9') || isPoint(c);
  }

  std::size_t numberTextEnd(std::string_view line, std::size_t from) const {
    while (from < line.size() && isNumberCharacter(line[from])) ++from;
    return from;
  }

  bool passesCharacterRules(std::string_view line) const {
    for (const char c : line) {
      if (!isPermitted(c)) return false;
    }
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (isOperatorOrPoint(line[i]) && (i + 1 == line.size() || !isAsciiDigit(line[i + 1]))) {
        return false;
      }
    }
    return true;
  }

 private:
  static bool isOperator(char c) { return c == '*' || c == '+' || c == '-' || c == '/'; }
  static bool isAsciiPunctuation(char c) {
    return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') ||
           (c >= '{' && c <= '~');
  }
  bool isPoint(char c) const { return c == '.' || c == separatorPoint_; }

  char separatorPoint_;
};

double evaluateChecked(const CharacterClasses& classes, std::string_view line) {
  std::size_t scan = classes.numberTextEnd(line, 0);
  double acc = numberTextToDouble(line.substr(0, scan));
  while (scan < line.size()) {
    const char op = line[scan++];
    const std::size_t start = scan;
    scan = classes.numberTextEnd(line, start);
    const double operand = numberTextToDouble(line.substr(start, scan - start));
    acc = applyOperator(acc, op, operand);
  }
  return acc;
}

}  // namespace

const char* outcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::kRejected: return "rejected";
    case Outcome::kCleared: return "cleared";
    case Outcome::kShown: return "shown";
    case Outcome::kEvaluated: return "evaluated";
    case Outcome::kError: return "error";
  }
  return "rejected";
}

double numberTextToDouble(std::string_view numberText) {
  const Extended value = textToNumber(numberText);
  clearFloatFaults();
  const double d = fenced(value).toDouble();
  throwOnFloatFault(raisedFloatFaults());
  return d;
}

double applyOperator(double acc, char op, double operand) {
  clearFloatFaults();
  const Extended a = fenced(Extended::fromDouble(acc));
  const Extended b = fenced(Extended::fromDouble(operand));
  Extended r;
  switch (op) {
    case '+': r = a + b; break;
    case '-': r = a - b; break;
    case '*': r = a * b; break;
    default: r = a / b; break;
  }
  const double d = r.toDouble();
  throwOnFloatFault(raisedFloatFaults());
  return d;
}

int resultMaxLength(int resultFieldWidth) {
  return static_cast<int>(std::lround(resultFieldWidth / 7.0));
}

Evaluation evaluate(std::string_view line) {
  Evaluation ev;
  ev.lineLength = line.size();
  if (line.empty()) {
    ev.outcome = Outcome::kCleared;
    return ev;
  }
  const CharacterClasses classes(decimalSeparator());
  if (classes.isOperatorOrPoint(line.front())) return ev;  // rejected, nothing removed

  // A trailing run of operators and points goes one character at a time,
  // each time as if "=" were clicked again; the first character stops it.
  while (classes.isOperatorOrPoint(line[ev.lineLength - 1])) --ev.lineLength;
  const std::string_view checked = line.substr(0, ev.lineLength);

  if (!classes.passesCharacterRules(checked)) return ev;
  if (std::all_of(checked.begin(), checked.end(), isAsciiDigit)) {
    ev.outcome = Outcome::kShown;
    return ev;
  }
  try {
    ev.valueText = numberToText(evaluateChecked(classes, checked));
    ev.outcome = Outcome::kEvaluated;
  } catch (const Exception&) {
    ev.outcome = Outcome::kError;
    ev.error = std::current_exception();
  }
  return ev;
}

}  // namespace tallyvon
