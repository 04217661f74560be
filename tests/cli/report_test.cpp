// What tallyvon-eval writes for one evaluation, without running it.

#include "cli/report.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/output_buffer.h"
#include "engine/evaluation.h"

namespace tallyvon {
namespace {

struct Write {
  const char* data;
  std::string bytes;
};

struct Recorder {
  std::vector<Write> writes;
  OutputBuffer::Sink function() {
    return [this](const char* data, std::size_t size) {
      writes.push_back({data, std::string(data, size)});
      return io::Transfer{size, 0};
    };
  }
  std::string all() const {
    std::string out;
    for (const Write& w : writes) out += w.bytes;
    return out;
  }
};

// A long line goes to the output where it lies, in both fields that hold
// it: the object is never built as a copy of the line.
TEST(EvaluationJson, LongLineIsWrittenFromWhereItLies) {
  const std::string input = "1" + std::string(100'000, '0') + "+";
  const Evaluation ev = evaluate(input);
  Recorder recorder;
  OutputBuffer out(recorder.function(), 4096);
  writeEvaluationJson(out, input, ev);
  out.flush();
  int fromInput = 0;
  for (const Write& w : recorder.writes) fromInput += w.data == input.data();
  EXPECT_EQ(fromInput, 3);  // "input", "line" and the shown "result"
  const std::string digits = input.substr(0, input.size() - 1);
  EXPECT_EQ(recorder.all(), "{\"input\":\"" + input + "\",\"outcome\":\"shown\",\"line\":\"" +
                                digits + "\",\"result\":\"" + digits + "\",\"error\":null}");
}

TEST(EvaluationProblem, ConversionErrorShowsTheNumberTextSafely) {
  EXPECT_EQ(evaluationProblem("1.2.3+1", evaluate("1.2.3+1")),
            "'1.2.3' は浮動小数点数ではありません");
  const std::string longNumber = "1." + std::string(100, '0') + ".1";
  EXPECT_EQ(evaluationProblem(longNumber, evaluate(longNumber)),
            "'1." + std::string(62, '0') + "…' は浮動小数点数ではありません");
}

}  // namespace
}  // namespace tallyvon
