// tallyvon-eval run as a program: JSON and plain output, one output line per
// input line, exit statuses, standard input with LF and CRLF, bytes that are
// not UTF-8, output that cannot be written, input that cannot be read, and
// messages that are safe on a terminal.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/options.h"
#include "engine/errors.h"
#include "tests/common/line_cases.h"

namespace tallyvon {
namespace {

// Where the program's standard output goes.
enum class Output {
  kCaptured,                  // a file that the test reads afterwards
  kFullDisk,                  // /dev/full: every write fails with ENOSPC
  kClosed,                    // no file descriptor 1 at all
  kReaderGone,                // a pipe whose reader has gone, SIGPIPE as a shell leaves it
  kReaderGoneSigpipeIgnored,  // the same, started with SIGPIPE ignored
  kPipe,                      // a pipe that the test reads while the program runs
};

struct ToolRun {
  int status = -1;  // exit status, -1 when ended by a signal or hung
  std::string out;
  std::string err;
};

std::string temporaryFile(const std::string& contents) {
  std::string path = ::testing::TempDir() + "tallyvon-eval-XXXXXX";
  const int fd = mkstemp(path.data());
  close(fd);
  std::ofstream(path, std::ios::binary) << contents;
  return path;
}

std::string contentsOf(const std::string& path) {
  std::stringstream s;
  s << std::ifstream(path, std::ios::binary).rdbuf();
  return s.str();
}

// Waits for the child; kills it when it has not ended after a minute, so
// that a program that hangs fails the test instead of the whole run.
int waitFor(pid_t pid) {
  int status = 0;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  for (auto pause = std::chrono::microseconds(100); std::chrono::steady_clock::now() < giveUp;
       pause = std::min(pause * 2, std::chrono::microseconds(100'000))) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(pause);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  ADD_FAILURE() << "tallyvon-eval did not end";
  return -1;
}

// Runs tallyvon-eval with `args` under LC_ALL=C. Standard input is `input`
// from a file, or the file or folder at `inputPath` when that is given.
// With Output::kPipe, `whileRunning` gets the pipe's reading end first; what
// it leaves in the pipe is the output.
ToolRun runEval(const std::vector<std::string>& args, const std::string& input = "",
                Output output = Output::kCaptured, const std::string& inputPath = "",
                const std::function<void(int)>& whileRunning = {}) {
  const std::string inPath = inputPath.empty() ? temporaryFile(input) : inputPath;
  const std::string outPath = temporaryFile("");
  const std::string errPath = temporaryFile("");
  std::vector<char*> argv{const_cast<char*>(TALLYVON_EVAL_PATH)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  char locale[] = "LC_ALL=C";
  char* envp[] = {locale, nullptr};
  int pipeFds[2] = {-1, -1};
  const bool readerGone =
      output == Output::kReaderGone || output == Output::kReaderGoneSigpipeIgnored;
  if (readerGone || output == Output::kPipe) {
    EXPECT_EQ(pipe(pipeFds), 0);
  }
  if (readerGone) close(pipeFds[0]);

  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open(inPath.c_str(), O_RDONLY);
    const int err = open(errPath.c_str(), O_WRONLY | O_TRUNC);
    dup2(in, 0);
    dup2(err, 2);
    switch (output) {
      case Output::kCaptured: dup2(open(outPath.c_str(), O_WRONLY | O_TRUNC), 1); break;
      case Output::kFullDisk: dup2(open("/dev/full", O_WRONLY), 1); break;
      case Output::kClosed: close(1); break;
      case Output::kReaderGone:
      case Output::kReaderGoneSigpipeIgnored:
      case Output::kPipe: dup2(pipeFds[1], 1); break;
    }
    signal(SIGPIPE, output == Output::kReaderGoneSigpipeIgnored ? SIG_IGN : SIG_DFL);
    for (int fd = 3; fd < 64; ++fd) close(fd);
    execve(argv[0], argv.data(), envp);
    _exit(127);
  }
  if (pipeFds[1] >= 0) close(pipeFds[1]);
  ToolRun run;
  if (output == Output::kPipe) {
    if (whileRunning) whileRunning(pipeFds[0]);
    char buffer[65536];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) run.out.append(buffer, n);
    close(pipeFds[0]);
  }
  run.status = waitFor(pid);
  if (output != Output::kPipe) run.out = contentsOf(outPath);
  run.err = contentsOf(errPath);
  if (inputPath.empty()) remove(inPath.c_str());
  remove(outPath.c_str());
  remove(errPath.c_str());
  return run;
}

std::vector<std::string> linesOf(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream s(out);
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  return lines;
}

std::vector<nlohmann::json> jsonLines(const std::string& out) {
  std::vector<nlohmann::json> objects;
  for (const std::string& line : linesOf(out)) objects.push_back(nlohmann::json::parse(line));
  return objects;
}

std::string documentedLines() {
  std::string input;
  for (const auto& c : testing_cases::kLineCases) input += c.input + "\n";
  return input;
}

bool hasResult(Outcome outcome) {
  return outcome != Outcome::kRejected && outcome != Outcome::kError;
}

TEST(EvalTool, EveryDocumentedLineThroughJson) {
  const ToolRun run = runEval({"--json"}, documentedLines());
  EXPECT_EQ(run.status, kExitSomeLineFailed);  // some lines are rejected or fail
  const auto objects = jsonLines(run.out);
  ASSERT_EQ(objects.size(), testing_cases::kLineCases.size());
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const auto& c = testing_cases::kLineCases[i];
    const auto& o = objects[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(o["input"], c.input);
    EXPECT_EQ(o["outcome"], outcomeName(c.outcome));
    EXPECT_EQ(o["line"], c.line == "=" ? c.input : c.line);
    if (hasResult(c.outcome)) {
      EXPECT_EQ(o["result"], c.result);
    } else {
      EXPECT_TRUE(o["result"].is_null());
    }
    if (c.outcome == Outcome::kError) {
      EXPECT_EQ(o["error"]["kind"], c.errorClass);
      EXPECT_EQ(o["error"]["message"], c.errorMessage);
    } else {
      EXPECT_TRUE(o["error"].is_null());
    }
  }
}

// Line n of the output belongs to line n of the input, so that the output
// can be pasted beside the input: a rejected or failed line gives an empty
// line.
TEST(EvalTool, EveryDocumentedLineThroughPlainOutput) {
  const ToolRun run = runEval({}, documentedLines());
  EXPECT_EQ(run.status, kExitSomeLineFailed);
  const auto lines = linesOf(run.out);
  ASSERT_EQ(lines.size(), testing_cases::kLineCases.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& c = testing_cases::kLineCases[i];
    EXPECT_EQ(lines[i], hasResult(c.outcome) ? c.result : "") << c.name;
  }
}

TEST(EvalTool, OneOutputLinePerArgument) {
  ToolRun run = runEval({"1+1", "5/0", "2+2", "2*-3", "", "3"});
  EXPECT_EQ(run.status, kExitSomeLineFailed);
  EXPECT_EQ(run.out, "2\n\n4\n\n\n3\n");
  EXPECT_NE(run.err.find("0 による浮動小数点数除算"), std::string::npos);
  EXPECT_NE(run.err.find("rejected: '2*-3'"), std::string::npos);

  run = runEval({"1+2", "2/3"});
  EXPECT_EQ(run.status, kExitAllGood);
  EXPECT_EQ(run.out, "3\n0.666666666666667\n");
  EXPECT_EQ(run.err, "");
}

// Bytes that would break a line of output in other tools (CR, NUL, line
// and paragraph separators) stay inside their line, in both modes.
TEST(EvalTool, AwkwardBytesStayInTheirLine) {
  const std::string input = std::string("1\r2\n\0\n", 6) + "\x1B[A\n\xE2\x80\xA8\n1+\x85\n7\n";
  const ToolRun plain = runEval({}, input);
  EXPECT_EQ(plain.out, "\n\n\n\n\n7\n");
  const ToolRun json = runEval({"--json"}, input);
  const auto objects = jsonLines(json.out);
  ASSERT_EQ(objects.size(), 6u);
  EXPECT_EQ(objects[0]["input"], "1\r2");
  EXPECT_EQ(objects[1]["input"], std::string(1, '\0'));
  EXPECT_EQ(objects[5]["result"], "7");
}

TEST(EvalTool, BadOptionGivesUsageAndStatusTwo) {
  const ToolRun run = runEval({"--bogus", "1+1"});
  EXPECT_EQ(run.status, kExitBadCommandLine);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("usage:"), std::string::npos);
}

TEST(EvalTool, ReadsStandardInputWithLfAndCrlf) {
  const ToolRun run = runEval({}, "1+1\r\n2*3\n\n7");  // last line has no newline
  EXPECT_EQ(run.status, kExitAllGood);
  EXPECT_EQ(run.out, "2\n6\n\n7\n");
}

// A file of a mebibyte or more is split where it lies instead of being
// read; both must give the same lines, whatever the file's offset.
TEST(EvalTool, LargeFileFromItsOffset) {
  std::string input = "9+9\n";
  while (input.size() < (std::size_t{3} << 20)) input += "1+1\r\n";
  input += "4*4";
  const std::string path = temporaryFile(input);
  ToolRun run = runEval({}, "", Output::kCaptured, path);
  auto lines = linesOf(run.out);
  ASSERT_EQ(lines.size(), 1 + (input.size() - 7) / 5 + 1);
  EXPECT_EQ(lines.front(), "18");
  EXPECT_EQ(lines[1], "2");
  EXPECT_EQ(lines.back(), "16");
  EXPECT_EQ(run.status, kExitAllGood);

  // Through a shell that has read the first line already: the rest starts
  // in the middle of a page.
  const std::string command = "{ read -r first; exec " + std::string(TALLYVON_EVAL_PATH) + "; } <" +
                              path + " | sed -n '1p;$p'";
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[64] = {};
  const std::size_t n = fread(buffer, 1, sizeof buffer - 1, pipe);
  EXPECT_EQ(pclose(pipe), 0);
  EXPECT_EQ(std::string(buffer, n), "2\n16\n");
  remove(path.c_str());
}

// A mapped file that shrinks under the reader is reported like a read
// error instead of ending the program with SIGBUS. The program is held on
// its full output pipe while the file shrinks.
TEST(EvalTool, InputFileShrinkingWhileReadIsReported) {
  std::string input;
  while (input.size() < (std::size_t{4} << 20)) input += "1+1\n";
  const std::string path = temporaryFile(input);
  const ToolRun run = runEval({}, "", Output::kPipe, path, [&](int out) {
    char first = 0;
    ASSERT_EQ(read(out, &first, 1), 1);  // reading has begun, far from the end
    ASSERT_EQ(truncate(path.c_str(), 0), 0);
  });
  EXPECT_EQ(run.status, kExitInputOutputError);
  EXPECT_EQ(run.err,
            "tallyvon-eval: cannot read standard input: the file shrank while it was read\n");
  EXPECT_LT(run.out.size(), input.size() / 2);
  remove(path.c_str());
}

TEST(EvalTool, DecimalSeparatorOption) {
  const ToolRun run = runEval({"--decimal-separator", ",", "10/4", "1.5", "1/4"});
  EXPECT_EQ(run.out, "2,5\n\n0,25\n");
  EXPECT_EQ(run.status, kExitSomeLineFailed);
  EXPECT_NE(run.err.find("'1.5' は浮動小数点数ではありません"), std::string::npos);
}

// Separators that would make "0.25" read as another number or break the
// line; the option's own parsing is tested byte by byte in options_test.
TEST(EvalTool, RefusedDecimalSeparators) {
  for (const std::string separator : {"5", "+", "-", "E", " ", "\n", "\x1B", "\xB7", "", ",,"}) {
    for (const auto& args : {std::vector<std::string>{"--decimal-separator", separator, "1/4"},
                             std::vector<std::string>{"--decimal-separator=" + separator, "1/4"}}) {
      const ToolRun run = runEval(args);
      EXPECT_EQ(run.status, kExitBadCommandLine) << separator;
      EXPECT_EQ(run.out, "") << separator;
      EXPECT_NE(run.err.find("usage:"), std::string::npos) << separator;
    }
  }
}

TEST(EvalTool, InvalidUtf8StillGivesAnObject) {
  const ToolRun run = runEval({"--json"}, "1\xff+\xc3\n\xe3\x81\n");
  const auto objects = jsonLines(run.out);
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]["outcome"], "rejected");
  EXPECT_EQ(objects[0]["input"], "1\xEF\xBF\xBD+\xEF\xBF\xBD");  // U+FFFD for each bad byte
  EXPECT_EQ(objects[1]["input"], "\xEF\xBF\xBD");                // one for a cut sequence
  EXPECT_EQ(run.status, kExitSomeLineFailed);
}

TEST(EvalTool, JsonEscapesEveryByte) {
  std::string line;
  for (int b = 1; b < 256; ++b) {
    if (b != '\n') line += static_cast<char>(b);
  }
  const ToolRun run = runEval({"--json"}, line + "\n");
  const auto objects = jsonLines(run.out);
  ASSERT_EQ(objects.size(), 1u);
  const std::string echoed = objects[0]["input"];
  // ASCII comes back as it was; each byte from 0x80 on is one U+FFFD.
  EXPECT_EQ(echoed.substr(0, 126), line.substr(0, 126));
  std::string replaced;
  for (int b = 0x80; b < 256; ++b) replaced += "\xEF\xBF\xBD";
  EXPECT_EQ(echoed.substr(126), replaced);
}

TEST(EvalTool, LongInputGivesOneResultPerLine) {
  // 200,000 lines and one line of 1,000,000 trailing operators.
  std::string input;
  for (int i = 0; i < 200000; ++i) input += std::to_string(i) + "+1\n";
  input += "1" + std::string(1000000, '+') + "\n";
  const ToolRun run = runEval({}, input);
  EXPECT_EQ(run.status, kExitAllGood);
  const auto lines = linesOf(run.out);
  ASSERT_EQ(lines.size(), 200001u);
  EXPECT_EQ(lines[0], "1");
  EXPECT_EQ(lines[199999], "200000");
  EXPECT_EQ(lines[200000], "1");
}

struct LostOutputCase {
  const char* name;
  Output output;
  const char* reason;
};

void PrintTo(const LostOutputCase& c, std::ostream* os) { *os << c.name; }

const LostOutputCase kLostOutputCases[] = {
    {"FullDisk", Output::kFullDisk, "No space left on device"},
    {"ClosedStandardOutput", Output::kClosed, "Bad file descriptor"},
    {"ReaderGone", Output::kReaderGone, "Broken pipe"},
    {"ReaderGoneWithSigpipeIgnored", Output::kReaderGoneSigpipeIgnored, "Broken pipe"},
};

class LostOutput : public ::testing::TestWithParam<LostOutputCase> {};

TEST_P(LostOutput, IsReportedOnceWithStatusThree) {
  const std::string expected =
      std::string("tallyvon-eval: cannot write standard output: ") + GetParam().reason + "\n";
  for (const bool fromArguments : {true, false}) {
    const ToolRun run = fromArguments ? runEval({"1+1", "2+2"}, "", GetParam().output)
                                      : runEval({}, "1+1\n2+2\n", GetParam().output);
    EXPECT_EQ(run.status, kExitInputOutputError) << fromArguments;
    EXPECT_EQ(run.err, expected) << fromArguments;
  }
  const ToolRun help = runEval({"--help"}, "", GetParam().output);
  EXPECT_EQ(help.status, kExitInputOutputError);
  EXPECT_EQ(help.err, expected);
}

// Standard input that never ends: the program must stop on its own once
// its output is gone instead of reading on.
TEST_P(LostOutput, StopsReadingInput) {
  // This process's writer meets a closed pipe at the end.
  signal(SIGPIPE, SIG_IGN);
  int feed[2];
  ASSERT_EQ(pipe(feed), 0);
  const std::string fifo = "/dev/fd/" + std::to_string(feed[0]);
  std::thread writer([fd = feed[1]] {
    const std::string lines = "1+1\n";
    while (write(fd, lines.data(), lines.size()) > 0) {
    }
  });
  const ToolRun run = runEval({}, "", GetParam().output, fifo);
  close(feed[0]);  // the writer now fails with EPIPE
  writer.join();
  close(feed[1]);
  EXPECT_EQ(run.status, kExitInputOutputError);
}

INSTANTIATE_TEST_SUITE_P(Outputs, LostOutput, ::testing::ValuesIn(kLostOutputCases),
                         [](const auto& info) { return std::string(info.param.name); });

// `tallyvon-eval < big.txt | head -1`: the reader takes the first line and
// goes away while the program still has output to write.
TEST(EvalTool, ReaderLeavingEarlyGivesStatusThreeAndAMessage) {
  std::string input;
  for (int i = 0; i < 200'000; ++i) input += "1+1\n";
  for (const char* mode : {"", "--json"}) {
    const std::vector<std::string> args =
        std::string(mode).empty() ? std::vector<std::string>{} : std::vector<std::string>{mode};
    const ToolRun run = runEval(args, input, Output::kPipe, "", [](int fd) {
      std::string firstLine;
      char c = 0;
      while (firstLine.find('\n') == std::string::npos && read(fd, &c, 1) == 1) firstLine += c;
      // The pipe's reading end closes; fd now reads nothing.
      const int nothing = open("/dev/null", O_RDONLY);
      dup2(nothing, fd);
      close(nothing);
    });
    EXPECT_EQ(run.status, kExitInputOutputError) << mode;
    EXPECT_EQ(run.err, "tallyvon-eval: cannot write standard output: Broken pipe\n") << mode;
  }
}

TEST(EvalTool, DirectoryAsStandardInputIsAReadError) {
  const ToolRun run = runEval({}, "", Output::kCaptured, ::testing::TempDir());
  EXPECT_EQ(run.status, kExitInputOutputError);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "tallyvon-eval: cannot read standard input: Is a directory\n");
}

// The message for a rejected line quotes it escaped and shortened: the
// terminal must not obey escape sequences from the input, nor receive a
// line of a hundred megabytes.
TEST(EvalTool, RejectedLineIsEchoedEscapedAndShort) {
  ToolRun run = runEval({}, "1\x1B]0;owned\x07+2\x1B[2J\n");
  EXPECT_EQ(run.out, "\n");
  EXPECT_EQ(run.err,
            "tallyvon-eval: rejected: '1\\x1B]0;owned\\x07+2\\x1B[2J' is not a line of numbers "
            "joined by single + - * / operators\n");

  std::string huge;
  while (huge.size() < 10'000'000) huge += "1+1\x1B";
  run = runEval({}, huge + "\n");
  EXPECT_EQ(run.out, "\n");
  EXPECT_LT(run.err.size(), 400u);
  EXPECT_NE(run.err.find("…' (10000000 bytes) is not a line"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find('\x1B'), std::string::npos);

  // A number text beyond the extended range in the conversion error.
  run = runEval({"1" + std::string(100'000, '0') + "+1"});
  EXPECT_LT(run.err.size(), 400u);
  EXPECT_NE(run.err.find(": '1000"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("0…' は浮動小数点数ではありません"), std::string::npos) << run.err;
}

TEST(EvalTool, HelpOnDashHAndDoubleDashHelp) {
  const ToolRun shortHelp = runEval({"-h"});
  EXPECT_EQ(shortHelp.status, kExitAllGood);
  EXPECT_EQ(shortHelp.out, evalHelp());
  EXPECT_EQ(shortHelp.err, "");
  for (const char* topic : {"Exit status", "  3  ", "JSON fields", "outcome", "error"}) {
    EXPECT_NE(shortHelp.out.find(topic), std::string::npos) << topic;
  }
  EXPECT_EQ(runEval({"--help"}).out, evalHelp());

  const ToolRun asLine = runEval({"--", "-h"});
  EXPECT_EQ(asLine.status, kExitSomeLineFailed);
  EXPECT_EQ(asLine.out, "\n");
}

// The README's table of exit statuses says what the help says.
TEST(EvalTool, ReadmeGivesTheExitStatusesOfTheHelp) {
  std::ifstream readme(TALLYVON_README_PATH);
  ASSERT_TRUE(readme) << TALLYVON_README_PATH;
  std::vector<std::string> rows;
  for (std::string line; std::getline(readme, line);) {
    if (line.size() > 6 && line.compare(0, 2, "| ") == 0 && line[2] >= '0' && line[2] <= '9' &&
        line.compare(3, 3, " | ") == 0) {
      rows.push_back(line);
    }
  }
  ASSERT_EQ(rows.size(), std::size(kExitStatusMeanings));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ExitStatusMeaning& exit = kExitStatusMeanings[i];
    EXPECT_EQ(rows[i], "| " + std::to_string(exit.status) + " | " + exit.meaning + " |");
  }
}

// The lines of the manual page's section `title`, up to the next section.
std::vector<std::string> manualSection(const std::string& title) {
  std::ifstream page(TALLYVON_EVAL_MANUAL_PATH);
  EXPECT_TRUE(page) << TALLYVON_EVAL_MANUAL_PATH;
  std::vector<std::string> lines;
  bool inside = false;
  for (std::string line; std::getline(page, line);) {
    if (line.rfind(".SH ", 0) == 0) {
      inside = line == ".SH " + title;
    } else if (inside) {
      lines.push_back(line);
    }
  }
  EXPECT_FALSE(lines.empty()) << "no section " << title;
  return lines;
}

// `text` as a manual page writes it: every "-" as "\-".
std::string asManualText(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '-' ? std::string("\\-") : std::string(1, c);
  return out;
}

// What the help's lines indented by two blanks after the line `heading`
// name, up to the next blank line: the options or the JSON fields, in the
// help's order.
std::vector<std::string> helpEntries(const std::string& heading) {
  std::istringstream help(evalHelp());
  std::vector<std::string> entries;
  bool inside = false;
  for (std::string line; std::getline(help, line);) {
    if (line == heading) {
      inside = true;
    } else if (inside && line.empty()) {
      break;
    } else if (inside && line.size() > 2 && line.compare(0, 2, "  ") == 0 && line[2] != ' ') {
      std::istringstream words(line.substr(2));
      // "-h, --help" names two.
      for (std::string word; words >> word;) {
        const bool more = word.back() == ',';
        if (more) word.pop_back();
        entries.push_back(word);
        if (!more) break;
      }
    }
  }
  return entries;
}

// The manual page, tallyvon-eval(1), gives the help's exit statuses word
// for word, each of its options and its JSON fields in its order.
TEST(EvalTool, ManualPageGivesTheExitStatusesOptionsAndJsonFieldsOfTheHelp) {
  const std::vector<std::string> exits = manualSection("EXIT STATUS");
  std::vector<std::string> expected;
  for (const ExitStatusMeaning& exit : kExitStatusMeanings) {
    expected.insert(expected.end(), {".TP", ".B " + std::to_string(exit.status), exit.meaning});
  }
  EXPECT_EQ(exits, expected);

  const std::vector<std::string> options = helpEntries("Options:");
  ASSERT_EQ(options.size(), 5u);  // --json --decimal-separator -h --help --
  std::string optionText;
  for (const std::string& line : manualSection("OPTIONS")) optionText += line + "\n";
  for (const std::string& option : options) {
    EXPECT_NE(optionText.find(asManualText(option)), std::string::npos) << option;
  }

  std::vector<std::string> fields;
  for (const std::string& line : manualSection("JSON FIELDS")) {
    if (line.rfind(".B ", 0) == 0) fields.push_back(line.substr(3));
  }
  EXPECT_EQ(fields, helpEntries("JSON fields, in this order:"));
}

}  // namespace
}  // namespace tallyvon
