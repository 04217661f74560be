// One settings file used by several processes at once: two copies of the
// program closing together, readers while a copy saves, and copies killed
// in the middle of a save. Real processes, since a process is what matters.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "settings/file_system.h"
#include "settings/settings.h"
#include "settings/temporary_file_name.h"
#include "tests/common/first_run_settings.h"
#include "tests/settings/child_process.h"
#include "tests/settings/refusal.h"
#include "tests/settings/shared_file_support.h"
#include "tests/settings/test_files.h"

namespace tallyvon {
namespace {

using testing::ScratchFolder;
using testing::valuesOf;

// Enough rounds that, without the lock, every trial run failed within them.
constexpr int kRoundsReplacing = 30;

TALLYVON_CHILD_BODY(saveRounds) { testing::saveRoundsOnRequest(args, parent); }

TEST(SharedSettingsFile, TwoCopiesClosingTogetherLoseNoKey) {
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  testing::saveTogether(path, kRoundsReplacing, "saveRounds",
                        [&] { std::filesystem::remove(testing::nativePath(path)); });
}

// Three copies closing at the same moment, round after round. Each save
// holds the file from its first key to its last, so the file ends with the
// nine values of the copy that saved last, never with some keys of one copy
// and the rest of another.
TEST(SharedSettingsFile, CopiesClosingTogetherLeaveOneCopysValues) {
  constexpr int kCopies = 3;
  // Enough rounds that, with each key locked on its own, every trial run
  // ended mixed in some of them.
  constexpr int kRounds = 20;
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  std::vector<std::unique_ptr<testing::ChildProcess>> copies;
  for (int copy = 0; copy < kCopies; ++copy) {
    copies.push_back(std::make_unique<testing::ChildProcess>(
        "saveRounds", std::vector<std::string>{path, std::to_string(copy)}));
  }
  std::vector<int> mixedRounds;
  for (int round = 0; round < kRounds; ++round) {
    for (auto& copy : copies) copy->send('g');
    for (auto& copy : copies) ASSERT_EQ(copy->receive(), 'd') << "round " << round;
    const WindowSettings saved = loadSettings(path, WindowSettings{});
    int matches = 0;
    for (int copy = 0; copy < kCopies; ++copy) matches += saved == valuesOf(copy, round) ? 1 : 0;
    if (matches != 1) mixedRounds.push_back(round);
  }
  EXPECT_TRUE(mixedRounds.empty())
      << mixedRounds.size() << " of " << kRounds << " rounds left a mix, the first of them round "
      << mixedRounds.front();
  for (auto& copy : copies) copy->send('q');
  for (auto& copy : copies) EXPECT_EQ(copy->wait(), 0);
}

// Another process that keeps the file locked (here: a copy that holds a
// write request open, as one that hangs in the middle of its save).
TALLYVON_CHILD_BODY(holdSaveLock) {
  const LockedFile held(args.at(0), kFileLockWait);
  parent.send('l');
  parent.receive();
}

// The load waits for the lock once, not once per key, and then reads the
// file as it stands; nothing is reported.
TEST(SharedSettingsFile, LoadWaitsOnceForALockHeldElsewhere) {
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  saveSettings(path, valuesOf(0, 0));
  testing::ChildProcess holder("holdSaveLock", {path});
  ASSERT_EQ(holder.receive(), 'l');
  const auto started = std::chrono::steady_clock::now();
  const WindowSettings loaded = loadSettings(path, WindowSettings{});
  const auto waited = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(loaded, valuesOf(0, 0));
  // Bounds the number of waits, not the speed: nine waits would take
  // nine times as long.
  EXPECT_LT(waited, 2 * kFileLockWait);
  holder.send('r');
  EXPECT_EQ(holder.wait(), 0);
}

// A save under a lock held elsewhere is refused after one wait, with the
// usual error, and changes nothing.
TEST(SharedSettingsFile, SaveUnderALockHeldElsewhereIsRefusedAfterOneWait) {
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  saveSettings(path, valuesOf(0, 0));
  const std::string before = testing::readBytes(path);
  testing::ChildProcess holder("holdSaveLock", {path});
  ASSERT_EQ(holder.receive(), 'l');
  const auto started = std::chrono::steady_clock::now();
  const auto error = testing::refusalOf([&] { saveSettings(path, valuesOf(1, 0)); });
  const auto waited = std::chrono::steady_clock::now() - started;
  ASSERT_TRUE(error) << "the save was not refused";
  EXPECT_STREQ(error->what(), testing::refusalFor(path).c_str());
  EXPECT_LT(waited, 2 * kFileLockWait);
  holder.send('r');
  EXPECT_EQ(holder.wait(), 0);
  EXPECT_EQ(testing::readBytes(path), before);
}

// A close that changed nothing of a file that it could not read writes
// nothing, so it has nothing to wait for: another copy's lock cannot make
// it fail.
TEST(SharedSettingsFile, UnchangedSaveUnderALockHeldElsewhereWritesNothing) {
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  saveSettings(path, valuesOf(0, 0));
  const std::string before = testing::readBytes(path);
  testing::ChildProcess holder("holdSaveLock", {path});
  ASSERT_EQ(holder.receive(), 'l');
  EXPECT_NO_THROW(saveChangedSettings(path, valuesOf(1, 0), valuesOf(1, 0)));
  holder.send('r');
  EXPECT_EQ(holder.wait(), 0);
  EXPECT_EQ(testing::readBytes(path), before);
}

// Says 's' and saves until it is killed (args: the settings file).
TALLYVON_CHILD_BODY(saveForever) {
  parent.send('s');
  for (int round = 1;; ++round) saveSettings(args.at(0), valuesOf(round % 2, round));
}

// Copies killed at random moments of their saves, one after another: the
// file is whole after each kill, and at most the one temporary file of the
// save that was cut short lies beside it, until the next save removes it.
TEST(SharedSettingsFile, KilledSavesLeaveNoGrowingPile) {
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  saveSettings(path, valuesOf(0, 0));
  const std::vector<std::string> settled = testing::afterWrites({"tallyvon.ini"});
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
  for (int kill = 0; kill < 40; ++kill) {
    testing::ChildProcess saver("saveForever", {path});
    ASSERT_EQ(saver.receive(), 's');
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    saver.kill();
    const std::string text = testing::readBytes(path);
    ASSERT_EQ(std::count(text.begin(), text.end(), '\n'),
              std::ssize(testing::firstRunSettingsLines()))
        << "kill " << kill << "\n"
        << text;
    std::vector<std::string> entries = testing::folderEntries(folder.path());
    ASSERT_LE(entries.size(), settled.size() + 1) << "kill " << kill;
    for (const std::string& name : entries) {
      EXPECT_TRUE(std::count(settled.begin(), settled.end(), name) == 1 ||
                  isTemporaryFileOf(name, "tallyvon.ini"))
          << name;
    }
  }
  // Values that no saver writes (writer 1 saves odd rounds only), so that
  // this save changes the file and with it clears what the kills left.
  saveSettings(path, valuesOf(1, 0));
  EXPECT_EQ(testing::folderEntries(folder.path()), settled);
}

}  // namespace
}  // namespace tallyvon
