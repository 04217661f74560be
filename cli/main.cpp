// tallyvon-eval: evaluates input lines with the calculator's engine.

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/report.h"
#include "engine/decimal_separator.h"
#include "engine/evaluation.h"
#include "engine/float_environment.h"

namespace {

// Evaluates one line and reports it; returns whether it succeeded.
bool evaluateLine(const std::string& input, bool json) {
  const tallyvon::Evaluation ev = tallyvon::evaluate(input);
  if (json) {
    std::cout << tallyvon::evaluationJson(input, ev) << '\n';
  } else if (ev.outcome != tallyvon::Outcome::kRejected &&
             ev.outcome != tallyvon::Outcome::kError) {
    std::cout << ev.result << '\n';
  }
  const std::string problem = tallyvon::evaluationProblem(input, ev);
  if (!problem.empty()) {
    std::cout.flush();
    std::cerr << "tallyvon-eval: " << problem << '\n';
  }
  return problem.empty();
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  tallyvon::initFloatEnvironment();
  tallyvon::readDecimalSeparatorFromLocale();

  std::string error;
  const auto options =
      tallyvon::parseEvalOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "tallyvon-eval: " << error << '\n' << tallyvon::kEvalUsage;
    return 2;
  }
  if (options->help) {
    std::cout << tallyvon::kEvalHelp;
    return 0;
  }
  if (options->decimalSeparator) tallyvon::setDecimalSeparator(*options->decimalSeparator);

  bool allGood = true;
  if (!options->lines.empty()) {
    for (const std::string& line : options->lines) allGood &= evaluateLine(line, options->json);
  } else {
    std::string line;
    while (std::getline(std::cin, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      allGood &= evaluateLine(line, options->json);
    }
  }
  std::cout.flush();
  return allGood ? 0 : 1;
}
