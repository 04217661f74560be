// Evaluation speed on long input lines. Each case reports bytes per second
// of input line; all of them must stay linear in the line's length.

#include <benchmark/benchmark.h>

#include <string>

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
    benchmark::DoNotOptimize(ev.result.data());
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

BENCHMARK_MAIN();
