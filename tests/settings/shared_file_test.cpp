// One settings file used by several processes at once: two copies of the
// program closing together, readers while a copy saves, and copies killed
// in the middle of a save. Real processes, since a process is what matters.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "settings/settings.h"
#include "settings/temporary_file_name.h"
#include "tests/settings/child_process.h"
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
    ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 11) << "kill " << kill << "\n" << text;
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
