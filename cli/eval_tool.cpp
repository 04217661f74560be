#include "cli/eval_tool.h"

#include <optional>
#include <string_view>

#include "cli/io.h"
#include "cli/line_reader.h"
#include "cli/options.h"
#include "cli/output_buffer.h"
#include "cli/report.h"
#include "engine/decimal_separator.h"
#include "engine/evaluation.h"

namespace tallyvon {

namespace {

constexpr std::string_view kProgram = "tallyvon-eval: ";

void reportProblem(std::string_view problem) {
  io::writeStandardError(std::string(kProgram) + std::string(problem) + "\n");
}

int outputError(const OutputBuffer& out) {
  reportProblem("cannot write standard output: " + io::errorText(out.error()));
  return kExitInputOutputError;
}

// Evaluates lines one by one; every line gives exactly one line of output.
class LineRunner {
 public:
  LineRunner(bool json, OutputBuffer& out) : json_(json), out_(out) {}

  void run(std::string_view input) {
    const Evaluation ev = evaluate(input);
    if (json_) {
      writeEvaluationJson(out_, input, ev);
    } else {
      out_.append(ev.resultText(input));
    }
    out_.append('\n');
    const std::string problem = evaluationProblem(input, ev);
    if (!problem.empty()) {
      allGood_ = false;
      // The output of the lines before goes first, so that the message
      // follows it where both streams end up in one place.
      out_.flush();
      reportProblem(problem);
    }
  }

  bool allGood() const { return allGood_; }

 private:
  bool json_;
  OutputBuffer& out_;
  bool allGood_ = true;
};

}  // namespace

int runEvalTool(const std::vector<std::string>& args) {
  std::string error;
  const auto options = parseEvalOptions(args, error);
  if (!options) {
    io::writeStandardError(std::string(kProgram) + error + "\n" + kEvalUsage);
    return kExitBadCommandLine;
  }
  OutputBuffer out(io::writeStandardOutput);
  if (options->help) {
    out.append(evalHelp());
    return out.flush() ? kExitAllGood : outputError(out);
  }
  if (options->decimalSeparator) setDecimalSeparator(*options->decimalSeparator);

  LineRunner lines(options->json, out);
  int readError = 0;
  if (!options->lines.empty()) {
    for (const std::string& line : options->lines) {
      if (out.error() != 0) break;
      lines.run(line);
    }
  } else {
    // A large file is split where it lies: a long line is then neither
    // copied nor held twice.
    const std::optional<std::string_view> mapped = io::mapStandardInput(LineReader::kBlockSize);
    LineReader reader =
        mapped ? LineReader(*mapped) : LineReader([&out](char* buffer, std::size_t capacity) {
          // What the lines read so far gave is written before the program waits
          // for more: a user at a terminal sees each result at once. Once the
          // output is gone, nothing more is read.
          if (!out.flush()) return io::Transfer{};
          return io::readStandardInput(buffer, capacity);
        });
    while (const auto line = reader.next()) {
      lines.run(*line);
      if (out.error() != 0) break;
    }
    readError = reader.error();
  }
  if (!out.flush()) return outputError(out);
  if (readError != 0) {
    reportProblem("cannot read standard input: " + io::errorText(readError));
    return kExitInputOutputError;
  }
  return lines.allGood() ? kExitAllGood : kExitSomeLineFailed;
}

}  // namespace tallyvon
