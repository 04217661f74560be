// Input lines for comparing two builds of tallyvon-eval, one per line (LF):
//   tallyvon_eval_lines --table          the engine's shared line table
//   tallyvon_eval_lines --random N SEED  N lines made from SEED
// The random lines reach every outcome: sums, products and quotients of
// numbers of every length and magnitude, roundings next to 10^15 and
// 10^-4, trailing operators, every rejection rule, conversion errors,
// divisions by zero, overflows, and bytes that JSON must escape. The lines
// are made once, on the build machine, and both builds read the same file.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

#include "tests/common/line_cases.h"
#include "tests/engine/random_cases.h"

namespace tallyvon {
namespace {

class LineSource {
 public:
  explicit LineSource(std::uint64_t seed) : doubles_(seed) {}

  std::string next() {
    const auto pick = below(100);
    if (pick < 40) return expression();
    if (pick < 50) return expression() + trailingRun();
    if (pick < 60) return rejected();
    if (pick < 65) return below(3) == 0 ? std::string() : digits(1 + below(30));
    if (pick < 70) return expression() + op() + twoPoints();
    if (pick < 75) return overflowing();
    if (pick < 85) return withStrayBytes(expression());
    return nearRoundingEdges();
  }

 private:
  std::uint64_t below(std::uint64_t n) { return rng()() % n; }
  std::mt19937_64& rng() { return doubles_.rng(); }

  char op() { return "+-*/"[below(4)]; }

  std::string digits(std::uint64_t count) {
    std::string text;
    for (std::uint64_t i = 0; i < count; ++i) text += static_cast<char>('0' + below(10));
    return text;
  }

  // A number as a user types it, from a random double where its decimal
  // form is short enough, else from random digits.
  std::string number() {
    switch (below(6)) {
      case 0: return std::to_string(below(1000));
      case 1: return std::to_string(below(100000)) + "." + digits(1 + below(6));
      case 2: return testing_random::randomNumberText(rng());
      case 3: return below(2) == 0 ? "0" : "0." + digits(1 + below(20));
      default: {
        const double value = std::abs(doubles_.next());
        char text[400];
        const int exponent = value == 0 ? 0 : static_cast<int>(std::floor(std::log10(value)));
        if (exponent < -40 || exponent > 60) return testing_random::randomNumberText(rng());
        const int decimals = static_cast<int>(below(25));
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        return text;
      }
    }
  }

  std::string expression() {
    std::string line = number();
    for (auto terms = below(8); terms > 0; --terms) {
      line += op();
      line += below(20) == 0 ? "0" : number();  // now and then a division by zero
    }
    return line;
  }

  std::string trailingRun() {
    std::string run;
    for (auto n = 1 + below(4); n > 0; --n) run += "+-*/."[below(5)];
    return run;
  }

  std::string twoPoints() {
    return digits(1 + below(5)) + "." + digits(1 + below(5)) + "." + digits(1 + below(5));
  }

  std::string rejected() {
    const std::string a = number();
    const std::string b = number();
    switch (below(9)) {
      case 0: return std::string(1, op()) + a;
      case 1: return a + op() + op() + b;
      case 2: return a + " " + op() + " " + b;
      case 3: return a + "," + b;
      case 4: return a + "E" + digits(1 + below(3));
      case 5: return "." + digits(1 + below(5));
      case 6: return a + ".." + b;
      case 7: return digits(1 + below(3)) + "." + op() + b;
      default: return a + "x" + b;
    }
  }

  std::string overflowing() {
    switch (below(4)) {
      case 0: return "1" + std::string(310 + below(200), '0') + "+0";
      case 1: return "9" + std::string(200, '9') + "*9" + std::string(200, '9');
      case 2: return "1/0." + std::string(320 + below(10), '0') + "1";
      default: return number() + "/0";
    }
  }

  // Any bytes but LF, and no CR at the end, where it would read as part of
  // a CRLF.
  std::string withStrayBytes(std::string line) {
    for (auto n = 1 + below(3); n > 0; --n) {
      char byte;
      do byte = static_cast<char>(1 + below(255));
      while (byte == '\n');
      line.insert(below(line.size() + 1), 1, byte);
    }
    if (below(30) == 0) line.insert(below(line.size() + 1), 1, '\0');
    while (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }

  // Values whose 15-digit rounding or whose notation is decided at the
  // edge: just below 10^15 and 0.0001, and 16 to 20 significant digits.
  std::string nearRoundingEdges() {
    switch (below(4)) {
      case 0: return "99999999999999" + digits(1) + "." + digits(1 + below(4)) + "+0";
      case 1:
        return "0.0000" + std::string(below(3), '9') + "9999999999" + digits(1 + below(6)) + "+0";
      case 2: return digits(1) + "." + digits(15 + below(6)) + op() + digits(1) + "." + digits(15);
      default: return "1" + digits(14) + "." + digits(1 + below(3)) + "*1";
    }
  }

  testing_random::DoubleSource doubles_;
};

void printLine(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

int usage() {
  std::fputs("usage: tallyvon_eval_lines --table | --random N SEED\n", stderr);
  return 2;
}

}  // namespace
}  // namespace tallyvon

int main(int argc, char** argv) {
  using namespace tallyvon;
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode == "--table" && argc == 2) {
    for (const auto& c : testing_cases::kLineCases) {
      if (c.input.find('\n') != std::string::npos) {
        std::fprintf(stderr, "tallyvon_eval_lines: row %s spans lines\n", c.name);
        return 1;
      }
      printLine(c.input);
    }
    return 0;
  }
  if (mode == "--random" && argc == 4) {
    const long count = std::strtol(argv[2], nullptr, 10);
    LineSource lines(std::strtoull(argv[3], nullptr, 10));
    for (long i = 0; i < count; ++i) printLine(lines.next());
    return 0;
  }
  return usage();
}
