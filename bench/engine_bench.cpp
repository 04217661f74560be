// Evaluation speed on long input lines. Each case reports bytes per second
// of input line; all of them must stay linear in the line's length.
//
// --lines-from=FILE (repeatable) adds a case that evaluates every line of
// FILE, held in memory, and counts the file's bytes: the engine's own speed
// on the input that bench/eval_throughput gives the whole tallyvon-eval.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/evaluation.h"

namespace {

std::string shortSums(std::size_t bytes) {
  std::string line = "1";
  for (int i = 0; line.size() < bytes; ++i) line += "+" + std::to_string(i % 1000);
  return line;
}

void evaluateLine(benchmark::State& state, const std::string& line, tallyvon::Outcome expected) {
  for (auto _ : state) {
    const tallyvon::Evaluation ev = tallyvon::evaluate(line);
    if (ev.outcome != expected) state.SkipWithError("unexpected outcome");
    benchmark::DoNotOptimize(ev.valueText.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(line.size()));
}

void BM_ShortSums1MB(benchmark::State& state) {
  static const std::string line = shortSums(1'000'000);
  evaluateLine(state, line, tallyvon::Outcome::kEvaluated);
}

// One number of a million digits, read digit by digit (a tiny value).
void BM_MillionDigitNumber(benchmark::State& state) {
  static const std::string line = "0." + std::string(999'990, '0') + "12345678+1";
  evaluateLine(state, line, tallyvon::Outcome::kEvaluated);
}

// One number of a million digits beyond the extended range: read to the
// end, then rejected by the conversion.
void BM_MillionDigitOverflow(benchmark::State& state) {
  static const std::string line = std::string(1'000'000, '7') + "+1";
  evaluateLine(state, line, tallyvon::Outcome::kError);
}

void BM_MillionTrailingOperators(benchmark::State& state) {
  static const std::string line = "12+3" + std::string(1'000'000, '+');
  evaluateLine(state, line, tallyvon::Outcome::kEvaluated);
}

// Scaling check: twice the line, about twice the time.
void BM_ShortSumsBySize(benchmark::State& state) {
  const std::string line = shortSums(static_cast<std::size_t>(state.range(0)));
  evaluateLine(state, line, tallyvon::Outcome::kEvaluated);
}

}  // namespace

BENCHMARK(BM_ShortSums1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MillionDigitNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MillionDigitOverflow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MillionTrailingOperators)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShortSumsBySize)
    ->RangeMultiplier(4)
    ->Range(1 << 16, 1 << 22)
    ->Unit(benchmark::kMillisecond);

namespace {

struct LinesOfFile {
  std::string contents;
  std::vector<std::string_view> lines;  // without LF or CRLF, as tallyvon-eval splits them
};

bool readLines(const std::string& path, LinesOfFile& file) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  file.contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::string_view rest(file.contents);
  while (!rest.empty()) {
    const std::size_t lf = rest.find('\n');
    std::string_view line = rest.substr(0, lf);
    rest.remove_prefix(lf == std::string_view::npos ? rest.size() : lf + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    file.lines.push_back(line);
  }
  return true;
}

void evaluateFile(benchmark::State& state, const LinesOfFile* file) {
  for (auto _ : state) {
    for (const std::string_view line : file->lines) {
      const tallyvon::Evaluation ev = tallyvon::evaluate(line);
      benchmark::DoNotOptimize(ev.valueText.data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(file->contents.size()));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  constexpr std::string_view kLinesFrom = "--lines-from=";
  std::vector<LinesOfFile> files;
  files.reserve(static_cast<std::size_t>(argc));
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.substr(0, kLinesFrom.size()) != kLinesFrom) {
      std::fprintf(stderr, "tallyvon_engine_bench: unknown argument '%s'\n", argv[i]);
      return 2;
    }
    const std::string path(arg.substr(kLinesFrom.size()));
    if (!readLines(path, files.emplace_back())) {
      std::fprintf(stderr, "tallyvon_engine_bench: cannot read '%s'\n", path.c_str());
      return 2;
    }
    benchmark::RegisterBenchmark(("BM_LinesFrom/" + path).c_str(), evaluateFile, &files.back())
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
