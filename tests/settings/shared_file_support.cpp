#include "tests/settings/shared_file_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "settings/profile_file.h"
#include "tests/common/first_run_settings.h"
#include "tests/settings/test_files.h"

namespace tallyvon::testing {

namespace {

struct Entry {
  const char* section;
  std::string key;  // as read; names match in any letter case
  std::string value;
};

// The keys as the file holds them after `values` were saved: the window's
// six and one for each memory slot.
std::vector<Entry> entriesOf(const WindowSettings& values) {
  const auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
  std::vector<Entry> entries{{"Window", "Left", std::to_string(values.left)},
                             {"Window", "Top", std::to_string(values.top)},
                             {"Window", "width", std::to_string(values.width)},
                             {"Window", "OnTop", flag(values.onTop)},
                             {"Window", "OnKey", flag(values.onKey)},
                             {"Window", "OnMem", flag(values.onMem)}};
  for (std::size_t slot = 0; slot < values.memory.size(); ++slot) {
    entries.push_back({"Memory", "Memory" + std::to_string(slot + 1), values.memory[slot]});
  }
  return entries;
}

// Each key that a single read request finds holds one of the two writers'
// values of the round.
void expectReadsFromEitherWriter(const std::string& path, int round, bool keysMayBeMissing) {
  const std::vector<Entry> first = entriesOf(valuesOf(0, round));
  const std::vector<Entry> second = entriesOf(valuesOf(1, round));
  for (std::size_t i = 0; i < first.size(); ++i) {
    const std::optional<std::string> value = readProfileValue(path, first[i].section, first[i].key);
    if (!value && keysMayBeMissing) continue;
    EXPECT_TRUE(value == first[i].value || value == second[i].value)
        << "round " << round << ", " << first[i].key << " = "
        << (value ? "\"" + value->substr(0, 40) + "...\"" : "(missing)");
  }
}

}  // namespace

WindowSettings valuesOf(int writer, int round) {
  WindowSettings values;
  const int base = writer * 100000 + round;
  values.left = base;
  values.top = -base;
  values.width = 300 + base;
  values.onTop = writer == 0;
  values.onKey = writer == 1;
  values.onMem = round % 2 == writer;
  const std::string tag = static_cast<char>('A' + writer) + std::to_string(round);
  values.memory = {tag + "-1",
                   tag + std::string(kLongText + 100 * writer, static_cast<char>('a' + writer)),
                   tag + "-caf\xE9"};
  return values;
}

void saveRoundsOnRequest(const std::vector<std::string>& args, const ParentLink& parent) {
  const std::string& path = args.at(0);
  const int writer = std::stoi(args.at(1));
  for (int round = 0; parent.receive() == 'g'; ++round) {
    try {
      saveSettings(path, valuesOf(writer, round));
      parent.send('d');
    } catch (const std::exception& error) {
      std::fprintf(stderr, "writer %d: %s\n", writer, error.what());
      parent.send('e');
    }
  }
}

void saveTogether(const std::string& path, int rounds, const std::string& body,
                  const std::function<void()>& reset) {
  std::array<std::unique_ptr<ChildProcess>, 2> writers;
  for (int writer = 0; writer < 2; ++writer) {
    writers[writer] = std::make_unique<ChildProcess>(
        body, std::vector<std::string>{path, std::to_string(writer)});
  }
  for (int round = 0; round < rounds; ++round) {
    reset();
    for (auto& writer : writers) writer->send('g');
    std::array<bool, 2> finished = {false, false};
    while (!finished[0] || !finished[1]) {
      bool reported = false;
      for (std::size_t w = 0; w < writers.size(); ++w) {
        if (finished[w]) continue;
        const char report = writers[w]->poll();
        if (report == '\0') continue;
        reported = true;
        ASSERT_EQ(report, 'd') << "a save was refused in round " << round;
        finished[w] = true;
      }
      if (reported) continue;
      expectReadsFromEitherWriter(path, round, true);
      // Readers share the lock, so without a pause they could keep the
      // writers waiting.
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    expectReadsFromEitherWriter(path, round, false);
    const std::string text = readBytes(path);
    ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), std::ssize(firstRunSettingsLines()))
        << "round " << round << ": one line per section and key\n"
        << text;
    if (::testing::Test::HasFailure()) return;
  }
  for (auto& writer : writers) writer->send('q');
  for (auto& writer : writers) EXPECT_EQ(writer->wait(), 0);
}

}  // namespace tallyvon::testing
