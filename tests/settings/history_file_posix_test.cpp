// The history file and permission bits, as POSIX sets them up. As root the
// loads and saves run in a child without root rights (unprivileged_run.h).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <stdexcept>
#include <string>

#include "settings/history_file.h"
#include "settings/settings.h"
#include "tests/settings/posix_files.h"
#include "tests/settings/test_files.h"
#include "tests/settings/unprivileged_run.h"

namespace tallyvon {
namespace {

using HistoryPermissions = testing::UnprivilegedTest;

// A file that the user may not read holds a history that the run never
// saw: the load says so, and the save leaves the file as it was.
TEST_F(HistoryPermissions, AnUnreadableFileIsReportedAndLeftAlone) {
  const std::string path = folder_.file("tallyvon-history.jsonl");
  const std::string before =
      R"({"input":"1","outcome":"evaluated","line":"1","result":"1","error":null,"time":1})"
      "\n";
  testing::writeBytes(path, before);
  testing::handToUnprivileged(path);
  ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
  const auto outcome = run([&] {
    const LoadedHistory start = loadHistory(path);
    if (start.state != HistoryFileState::kUnreadable) throw std::runtime_error("not unreadable");
    if (saveHistory(path, {{"2", "2", 2}}, start) != HistorySaveResult::kLeftAlone) {
      throw std::runtime_error("not left alone");
    }
  });
  EXPECT_FALSE(outcome.threw) << outcome.message;
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);  // so that the test itself can look
  EXPECT_EQ(testing::readBytes(path), before);
}

// A folder that takes no new file: the save says so and makes nothing.
TEST_F(HistoryPermissions, AReadOnlyFolderIsReportedAndGetsNoFile) {
  ASSERT_EQ(::chmod(folder_.path().c_str(), 0555), 0);
  const std::string path = folder_.file("tallyvon-history.jsonl");
  const auto outcome = run([&] {
    if (saveHistory(path, {{"2", "2", 2}}, loadHistory(path)) != HistorySaveResult::kUnwritable) {
      throw std::runtime_error("not reported");
    }
  });
  EXPECT_FALSE(outcome.threw) << outcome.message;
  EXPECT_TRUE(testing::folderEntries(folder_.path()).empty());
}

// A new history file gets the permissions that a new settings file gets.
TEST(HistoryFileMode, IsTheSettingsFiles) {
  testing::ScratchFolder folder;
  const std::string settingsPath = folder.file("tallyvon.ini");
  const std::string historyPath = historyPathBeside(settingsPath);
  saveSettings(settingsPath, WindowSettings{});
  ASSERT_EQ(saveHistory(historyPath, {{"1", "1", 1}}, loadHistory(historyPath)),
            HistorySaveResult::kSaved);
  EXPECT_EQ(testing::permissionsOf(historyPath), testing::permissionsOf(settingsPath));
}

}  // namespace
}  // namespace tallyvon
