// libFuzzer target: arbitrary bytes as an input line for "=", with the
// evaluation's invariants checked on every input:
// - the outcome is one of the five;
// - the input line afterwards is a prefix of the line given, and shortened
//   exactly when it differs from it;
// - an error comes with an error object and nothing else does;
// - an evaluated result text has 1 to 22 characters;
// - with "." as the decimal separator, a result text without "E" and "-"
//   evaluates again to the same text.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/decimal_separator.h"
#include "engine/errors.h"
#include "engine/evaluation.h"
#include "engine/float_environment.h"

namespace {

using tallyvon::Evaluation;
using tallyvon::Outcome;

constexpr std::size_t kLongestResult = 22;

void require(bool condition, const char* what, std::string_view line, const Evaluation& ev) {
  if (condition) return;
  std::fprintf(stderr,
               "invariant broken: %s\n  line (%zu bytes): %.200s\n  outcome %s, line afterwards "
               "%.200s, result \"%s\"\n",
               what, line.size(), std::string(line).c_str(), tallyvon::outcomeName(ev.outcome),
               std::string(line.substr(0, ev.lineLength)).c_str(),
               std::string(ev.resultText(line)).c_str());
  std::abort();
}

bool isOneOfTheFive(Outcome outcome) {
  switch (outcome) {
    case Outcome::kRejected:
    case Outcome::kCleared:
    case Outcome::kShown:
    case Outcome::kEvaluated:
    case Outcome::kError: return true;
  }
  return false;
}

bool throwsEngineError(const Evaluation& ev) {
  try {
    ev.rethrowIfError();
  } catch (const tallyvon::EConvertError&) {
    return true;
  } catch (const tallyvon::EMathError&) {
    return true;
  } catch (...) {
    return false;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tallyvon::initFloatEnvironment();
  tallyvon::setDecimalSeparator('.');
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const Evaluation ev = tallyvon::evaluate(line);

  require(isOneOfTheFive(ev.outcome), "the outcome is one of the five", line, ev);
  require(ev.lineLength <= line.size(), "the line afterwards is a prefix", line, ev);
  const std::string_view lineAfterwards = line.substr(0, ev.lineLength);
  const std::string_view result = ev.resultText(line);
  require((ev.outcome == Outcome::kError) == static_cast<bool>(ev.error),
          "an error object exactly for errors", line, ev);
  if (ev.outcome == Outcome::kError)
    require(throwsEngineError(ev), "the error is the engine's", line, ev);
  if (ev.outcome == Outcome::kCleared)
    require(line.empty() && result.empty(), "only an empty line clears", line, ev);
  if (ev.outcome == Outcome::kShown) require(result == lineAfterwards, "shown as typed", line, ev);

  if (ev.outcome == Outcome::kEvaluated) {
    require(!result.empty() && result.size() <= kLongestResult, "a result of 1 to 22 characters",
            line, ev);
    if (result.find_first_of("E-") == std::string_view::npos) {
      const Evaluation again = tallyvon::evaluate(result);
      require(again.outcome == Outcome::kEvaluated || again.outcome == Outcome::kShown,
              "the result text evaluates again", line, ev);
      require(again.resultText(result) == result, "the result text evaluates to itself", line, ev);
      require(again.lineLength == result.size(),
              "the result text has no trailing operator or point", line, ev);
    }
  }
  return 0;
}
