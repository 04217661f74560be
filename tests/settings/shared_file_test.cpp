// One settings file used by several processes at once: two copies of the
// program closing together, readers while a copy saves, and copies killed
// in the middle of a save. Real processes, since a process is what matters.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "settings/profile_file.h"
#include "settings/profile_text.h"
#include "settings/settings.h"
#include "settings/temporary_file_name.h"
#include "tests/settings/child_process.h"
#include "tests/settings/test_files.h"
#include "tests/settings/unprivileged_run.h"

namespace tallyvon {
namespace {

using testing::ByteChannel;
using testing::ChildProcess;
using testing::ScratchFolder;

// Enough rounds that, without the lock, every trial run failed within them.
constexpr int kRoundsReplacing = 30;
constexpr int kRoundsInPlace = 60;
// Long enough that writing it takes many pages, so that a read in the
// middle of an unguarded write would find a mix.
constexpr std::size_t kLongText = 16 * 1024;

struct Entry {
  const char* section;
  const char* key;  // as read; names match in any letter case
  std::string value;
};

// The nine keys as the file holds them after `values` were saved.
std::vector<Entry> entriesOf(const WindowSettings& values) {
  const auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
  return {{"Window", "Left", std::to_string(values.left)},
          {"Window", "Top", std::to_string(values.top)},
          {"Window", "width", std::to_string(values.width)},
          {"Window", "OnTop", flag(values.onTop)},
          {"Window", "OnKey", flag(values.onKey)},
          {"Window", "OnMem", flag(values.onMem)},
          {"Memory", "Memory1", values.memory[0]},
          {"Memory", "Memory2", values.memory[1]},
          {"Memory", "Memory3", values.memory[2]}};
}

// What writer 0 or 1 saves in a round. The writers differ in every integer
// and memory key, and their texts differ in length, so that a lost write,
// a stale value or a mix of two files shows.
WindowSettings valuesOf(int writer, int round) {
  WindowSettings values;
  const int base = writer * 100000 + round;
  values.left = base;
  values.top = -base;
  values.width = 300 + base;
  values.onTop = writer == 0;
  values.onKey = writer == 1;
  values.onMem = round % 2 == writer;
  const std::string tag = (writer == 0 ? "A" : "B") + std::to_string(round);
  values.memory = {tag + "-1", tag + std::string(kLongText + 100 * writer, writer == 0 ? 'a' : 'b'),
                   tag + "-caf\xE9"};
  return values;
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

// Two writers save the whole settings at the same moment, round after
// round; the file starts each round empty or missing. At the end of each
// round every key is there once, with one of the two writers' values; while
// they write, every read finds such a value or none.
void saveTogether(const std::string& path, int rounds, bool dropRights,
                  const std::function<void()>& reset) {
  std::array<ByteChannel, 2> go;
  ByteChannel done;
  std::vector<std::unique_ptr<ChildProcess>> writers;
  for (int writer = 0; writer < 2; ++writer) {
    writers.push_back(std::make_unique<ChildProcess>([&, writer] {
      if (dropRights && !testing::dropRightsForGood()) throw std::runtime_error("rights kept");
      for (int round = 0; go[writer].receive() == 'g'; ++round) {
        try {
          saveSettings(path, valuesOf(writer, round));
          done.send('d');
        } catch (const std::exception& error) {
          std::fprintf(stderr, "writer %d: %s\n", writer, error.what());
          done.send('e');
        }
      }
    }));
  }
  for (int round = 0; round < rounds; ++round) {
    reset();
    go[0].send('g');
    go[1].send('g');
    int finished = 0;
    while (finished < 2) {
      const char report = done.poll();
      if (report == '\0') {
        expectReadsFromEitherWriter(path, round, true);
        // Readers share the lock, so without a pause they could keep the
        // writers waiting.
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        continue;
      }
      ASSERT_EQ(report, 'd') << "a save was refused in round " << round;
      ++finished;
    }
    expectReadsFromEitherWriter(path, round, false);
    const std::string text = testing::readBytes(path);
    ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 11)
        << "round " << round << ": one line per section and key\n"
        << text;
    if (::testing::Test::HasFailure()) return;
  }
  go[0].send('q');
  go[1].send('q');
  for (auto& writer : writers) EXPECT_EQ(writer->wait(), 0);
}

TEST(SharedSettingsFile, TwoCopiesClosingTogetherLoseNoKey) {
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  saveTogether(path, kRoundsReplacing, false, [&] { std::filesystem::remove(path); });
}

// The same where the folder takes no new file, so that every write is
// made in place: readers must still never see half of one.
using SharedSettingsFileInReadOnlyFolder = testing::UnprivilegedTest;

TEST_F(SharedSettingsFileInReadOnlyFolder, TwoCopiesClosingTogetherLoseNoKey) {
  const std::string path = folder_.file("tallyvon.ini");
  testing::writeBytes(path, "");
  testing::handToUnprivileged(path);
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  ASSERT_EQ(::chmod(folder_.path().c_str(), 0555), 0);
  saveTogether(path, kRoundsInPlace, true, [&] { testing::writeBytes(path, ""); });
  EXPECT_EQ(testing::folderEntries(folder_.path()), std::vector<std::string>{"tallyvon.ini"});
}

// A read request never sees half of a write made in place: one process
// keeps rewriting a long value while another reads it.
TEST_F(SharedSettingsFileInReadOnlyFolder, ReadsNeverSeeHalfAWrite) {
  const std::string path = folder_.file("tallyvon.ini");
  const std::string first(kLongText, 'a');
  const std::string second(kLongText / 2, 'b');
  testing::writeBytes(path, "[Memory]\nmemory1=" + first + "\n");
  testing::handToUnprivileged(path);
  ASSERT_EQ(::chmod(folder_.path().c_str(), 0555), 0);
  ByteChannel done;
  ChildProcess writer([&] {
    if (!testing::dropRightsForGood()) throw std::runtime_error("rights kept");
    for (int i = 1; i <= 200; ++i) {
      writeProfileValue(path, "Memory", "memory1", i % 2 == 1 ? second : first);
    }
    done.send('d');
  });
  int reads = 0;
  while (done.poll() == '\0') {
    const std::optional<std::string> value = readProfileValue(path, "Memory", "Memory1");
    ++reads;
    ASSERT_TRUE(value == first || value == second)
        << "read " << reads << " found " << (value ? value->size() : 0) << " bytes";
  }
  EXPECT_EQ(writer.wait(), 0);
  EXPECT_GT(reads, 1);
}

// Copies killed at random moments of their saves, one after another: the
// file is whole after each kill, and at most the one temporary file of the
// save that was cut short lies beside it, until the next save removes it.
TEST(SharedSettingsFile, KilledSavesLeaveNoGrowingPile) {
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  saveSettings(path, valuesOf(0, 0));
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
  for (int kill = 0; kill < 40; ++kill) {
    ChildProcess saver([&] {
      for (int round = 1;; ++round) saveSettings(path, valuesOf(round % 2, round));
    });
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    saver.kill();
    const std::string text = testing::readBytes(path);
    ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 11) << "kill " << kill << "\n" << text;
    std::vector<std::string> entries = testing::folderEntries(folder.path());
    ASSERT_LE(entries.size(), 2u) << "kill " << kill;
    for (const std::string& name : entries) {
      EXPECT_TRUE(name == "tallyvon.ini" || isTemporaryFileOf(name, "tallyvon.ini")) << name;
    }
  }
  saveSettings(path, valuesOf(1, 1));
  EXPECT_EQ(testing::folderEntries(folder.path()), std::vector<std::string>{"tallyvon.ini"});
}

}  // namespace
}  // namespace tallyvon
