// Saves of the settings that permission bits refuse or divert, as POSIX
// sets them up. As root the saves run in a child without root rights (see
// unprivileged_run.h), so that the permission bits count.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "tests/common/first_run_settings.h"
#include "tests/settings/sample_settings.h"
#include "tests/settings/test_files.h"
#include "tests/settings/unprivileged_run.h"

namespace tallyvon {
namespace {

using SettingsPermissions = testing::UnprivilegedTest;

TEST_F(SettingsPermissions, ReadOnlyFileRaisesWithFullPathAndStaysUnchanged) {
  const std::string path = folder_.file("tallyvon.ini");
  testing::writeBytes(path, "[Window]\nLeft=5\n");
  testing::handToUnprivileged(path);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  const auto outcome = run([&] { saveSettings(path, testing::customisedSettings()); });
  EXPECT_TRUE(outcome.threw);
  EXPECT_EQ(outcome.message, path + " に書き込めません");
  EXPECT_EQ(testing::readBytes(path), "[Window]\nLeft=5\n");
}

TEST_F(SettingsPermissions, ReadOnlyFolderRaisesAndCreatesNothing) {
  ASSERT_EQ(::chmod(folder_.path().c_str(), 0555), 0);
  const std::string path = folder_.file("tallyvon.ini");
  const auto outcome = run([&] { saveSettings(path, testing::customisedSettings()); });
  EXPECT_TRUE(outcome.threw);
  EXPECT_EQ(outcome.message, path + " に書き込めません");
  EXPECT_TRUE(testing::folderEntries(folder_.path()).empty());
}

TEST_F(SettingsPermissions, WritableFileInReadOnlyFolderIsSavedNotRefused) {
  const std::string path = folder_.file("tallyvon.ini");
  testing::writeBytes(path, "; mine\n[Memory]\nmemory1=" + std::string(3000, '9') + "\n");
  testing::handToUnprivileged(path);
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  ASSERT_EQ(::chmod(folder_.path().c_str(), 0555), 0);
  const auto outcome = run([&] { saveSettings(path, testing::customisedSettings()); });
  EXPECT_FALSE(outcome.threw) << outcome.message;
  EXPECT_EQ(testing::readBytes(path),
            "; mine\n[Memory]\n" + testing::memoryLines({"12.5", "-3", "1E15"}) +
                "[Window]\nLeft=-1200\nTop=4000\nwidth=412\nOnTop=1\nOnKey=0\nOnMem=1\n");
  EXPECT_EQ(testing::folderEntries(folder_.path()), std::vector<std::string>{"tallyvon.ini"});
}

// A file that the user may not read: the load says so and keeps the
// window's values, and a close in which nothing changed writes nothing,
// where a whole save would be refused.
TEST_F(SettingsPermissions, UnreadableFileIsReportedAndAnUnchangedCloseKeepsIt) {
  const std::string path = folder_.file("tallyvon.ini");
  const std::string before = "[Other]\nkeep=me\n[Window]\nLeft=5\n";
  testing::writeBytes(path, before);
  testing::handToUnprivileged(path);
  ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
  const auto outcome = run([&] {
    SettingsFileState state{};
    const WindowSettings shown = loadSettings(path, WindowSettings{}, state);
    if (state != SettingsFileState::kUnreadable) throw std::runtime_error("not unreadable");
    if (!(shown == WindowSettings{})) throw std::runtime_error("values read");
    saveChangedSettings(path, shown, shown);
  });
  EXPECT_FALSE(outcome.threw) << outcome.message;
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);  // so that the test itself can look
  EXPECT_EQ(testing::readBytes(path), before);
}

}  // namespace
}  // namespace tallyvon
