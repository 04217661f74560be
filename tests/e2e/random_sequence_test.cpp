// Random sequences of a person's steps on the form in memory, with what
// must always hold checked after each (random_sequence.h). The test
// command runs a few short sequences from fixed seeds; a developer runs
// more and longer ones with
//   TALLYVON_SEQUENCE_SEED=random TALLYVON_SEQUENCE_RUNS=200 TALLYVON_SEQUENCE_STEPS=5000
//     build/tests/window/tallyvon_layout_tests --gtest_filter='RandomSequence.*'
// (docs/random-sequences.md). A failure prints the seed and the shortest sequence
// of steps that fails the same way.

#include "tests/e2e/random_sequence.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

namespace tallyvon::sequence {
namespace {

namespace fs = std::filesystem;

std::uint64_t environmentNumber(const char* name, std::uint64_t otherwise) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return otherwise;
  if (std::string(value) == "random") {
    std::random_device device;
    return (std::uint64_t{device()} << 32) | device();
  }
  return std::stoull(value);
}

// The settings file of the sequences: in memory where the system has a
// folder there, since every close makes the file durable on the disk
// (several fsync calls, most of a step's time on a disk; under Wine five
// times as long as in memory).
fs::path scratchFolder() {
  std::error_code error;
  fs::path base = fs::temp_directory_path();
  // Under Wine the Linux folder is on drive Z:.
  for (const char* inMemory : {"/dev/shm", "Z:/dev/shm"}) {
    if (fs::is_directory(inMemory, error)) {
      base = inMemory;
      break;
    }
  }
  return base / ("tallyvon-sequence-" + std::to_string(std::random_device{}()));
}

TEST(RandomSequence, EverythingHoldsAfterEveryStep) {
  // Three sequences of 1500 steps take well under a second on the form in
  // memory (about two under the sanitizers). On Windows one, of about two
  // seconds under Wine, where each start and close is slower.
#ifdef _WIN32
  constexpr std::uint64_t kRuns = 1;
#else
  constexpr std::uint64_t kRuns = 3;
#endif
  const std::uint64_t firstSeed = environmentNumber("TALLYVON_SEQUENCE_SEED", 20261218);
  const std::uint64_t runs = environmentNumber("TALLYVON_SEQUENCE_RUNS", kRuns);
  const std::uint64_t count = environmentNumber("TALLYVON_SEQUENCE_STEPS", 1500);
  const fs::path folder = scratchFolder();
  std::uint64_t stepsRun = 0;
  Tally tally;
  const auto started = std::chrono::steady_clock::now();
  for (std::uint64_t run = 0; run < runs; ++run) {
    const std::uint64_t seed = firstSeed + run;
    // Printed first: a sanitizer ends the program at a finding.
    std::cout << "random sequence: seed " << seed << ", " << count << " steps" << std::endl;
    const std::vector<Step> steps = randomSteps(seed, count);
    const std::optional<Failure> failure = runSteps(steps, folder, &tally);
    if (!failure) {
      stepsRun += count;
      continue;
    }
    const std::vector<Step> shortest = shortestFailing(steps, *failure, folder);
    const Failure shortestFailure = runSteps(shortest, folder).value_or(*failure);
    fs::remove_all(folder);
    FAIL() << report(seed, count, *failure, shortest, shortestFailure);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  fs::remove_all(folder);
  std::cout << "random sequences: " << stepsRun << " steps from seed " << firstSeed << " in "
            << seconds << " s, " << static_cast<long long>(stepsRun / seconds)
            << " steps per second\n"
            << "  \"=\" checked: " << tally.evaluations[0] << " rejected, " << tally.evaluations[1]
            << " cleared, " << tally.evaluations[2] << " shown, " << tally.evaluations[3]
            << " evaluated, " << tally.evaluations[4] << " errors; " << tally.starts
            << " starts again, " << tally.startsCompared << " compared with the close's save; "
            << tally.tabWalks << " Tab presses; " << tally.rowsChecked << " rows of edges\n";
}

}  // namespace
}  // namespace tallyvon::sequence
