// tallyvon-eval run as a program: JSON and plain output, exit statuses,
// standard input with LF and CRLF, bytes that are not UTF-8.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/errors.h"
#include "tests/common/line_cases.h"

namespace tallyvon {
namespace {

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs tallyvon-eval with `args` (already shell-quoted) and `input` on
// standard input.
ToolRun runEval(const std::string& args, const std::string& input = "") {
  char inPath[] = "/tmp/tallyvon-eval-in-XXXXXX";
  char errPath[] = "/tmp/tallyvon-eval-err-XXXXXX";
  close(mkstemp(inPath));
  close(mkstemp(errPath));
  std::ofstream(inPath, std::ios::binary) << input;
  const std::string command =
      std::string("LC_ALL=C ") + TALLYVON_EVAL_PATH + " " + args + " <" + inPath + " 2>" + errPath;
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[65536];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::stringstream err;
  err << std::ifstream(errPath).rdbuf();
  run.err = err.str();
  remove(inPath);
  remove(errPath);
  return run;
}

std::vector<nlohmann::json> jsonLines(const std::string& out) {
  std::vector<nlohmann::json> objects;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) objects.push_back(nlohmann::json::parse(line));
  return objects;
}

TEST(EvalTool, EveryDocumentedLineThroughJson) {
  std::string input;
  for (const auto& c : testing_cases::kLineCases) input += c.input + "\n";
  const ToolRun run = runEval("--json", input);
  EXPECT_EQ(run.status, 1);  // some lines are rejected or fail
  const auto objects = jsonLines(run.out);
  ASSERT_EQ(objects.size(), testing_cases::kLineCases.size());
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const auto& c = testing_cases::kLineCases[i];
    const auto& o = objects[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(o["outcome"], outcomeName(c.outcome));
    EXPECT_EQ(o["line"], c.line == "=" ? c.input : c.line);
    if (c.outcome == Outcome::kRejected || c.outcome == Outcome::kError) {
      EXPECT_TRUE(o["result"].is_null());
    } else {
      EXPECT_EQ(o["result"], c.result);
    }
    if (c.outcome == Outcome::kError) {
      EXPECT_EQ(o["error"]["kind"], c.errorClass);
      EXPECT_EQ(o["error"]["message"], c.errorMessage);
    } else {
      EXPECT_TRUE(o["error"].is_null());
    }
  }
}

TEST(EvalTool, PlainOutputAndStatus) {
  ToolRun run = runEval("'1+2' 2/3");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "3\n0.666666666666667\n");
  EXPECT_EQ(run.err, "");

  run = runEval("5/0");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("0 による浮動小数点数除算"), std::string::npos);

  run = runEval("'2*-3'");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("rejected"), std::string::npos);

  run = runEval("--bogus");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("usage:"), std::string::npos);
}

TEST(EvalTool, ReadsStandardInputWithLfAndCrlf) {
  const ToolRun run = runEval("", "1+1\r\n2*3\n\n7");  // last line has no newline
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "2\n6\n\n7\n");
}

TEST(EvalTool, DecimalSeparatorOption) {
  const ToolRun run = runEval("--decimal-separator , 10/4 1.5");
  EXPECT_EQ(run.out, "2,5\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("'1.5' は浮動小数点数ではありません"), std::string::npos);
}

TEST(EvalTool, InvalidUtf8StillGivesAnObject) {
  const ToolRun run = runEval("--json", "1\xff+\xc3\n\xe3\x81\n");
  const auto objects = jsonLines(run.out);
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]["outcome"], "rejected");
  EXPECT_EQ(objects[0]["input"], "1\xEF\xBF\xBD+\xEF\xBF\xBD");  // U+FFFD for each bad byte
  EXPECT_EQ(run.status, 1);
}

TEST(EvalTool, LongStandardInputIsLinear) {
  // 200,000 lines and one line of 1,000,000 trailing operators.
  std::string input;
  for (int i = 0; i < 200000; ++i) input += std::to_string(i) + "+1\n";
  input += "1" + std::string(1000000, '+') + "\n";
  const ToolRun run = runEval("", input);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 200001);
}

}  // namespace
}  // namespace tallyvon
