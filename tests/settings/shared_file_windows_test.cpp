// The settings file held open by another program with a sharing mode that
// admits no other opening, as virus scanners, backup programs and some
// editors hold files, often for a moment. A real second process, since
// Windows only refuses other processes' openings.

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "settings/file_system.h"
#include "settings/settings.h"
#include "tests/settings/child_process.h"
#include "tests/settings/refusal.h"
#include "tests/settings/sample_settings.h"
#include "tests/settings/test_files.h"

namespace tallyvon {
namespace {

using testing::ScratchFolder;

// Well inside kFileLockWait, and long enough that no request can slip
// through before the hold ends.
constexpr DWORD kBriefHoldMilliseconds = 1500;

// args: the file to hold, then "brief" (let go after kBriefHoldMilliseconds)
// or "long" (let go when the test sends a byte). Says 'h' once it holds the
// file.
TALLYVON_CHILD_BODY(holdWithoutSharing) {
  const HANDLE file =
      CreateFileW(testing::nativePath(args.at(0)).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    throw std::runtime_error("cannot open the file: error " + std::to_string(GetLastError()));
  }
  parent.send('h');
  if (args.at(1) == "brief") {
    Sleep(kBriefHoldMilliseconds);
  } else {
    parent.receive();
  }
  CloseHandle(file);
}

// Which file the other program holds: the settings file, or the lock file
// that the writes keep beside it; and what a load finds when the hold
// outlasts its wait.
struct HeldFileCase {
  const char* name;
  bool lockFile;
  SettingsFileState loadPastTheWait;
};

class SettingsFileHeldWithoutSharing : public ::testing::TestWithParam<HeldFileCase> {
 protected:
  SettingsFileHeldWithoutSharing() : path_(folder_.file("tallyvon.ini")) {
    saveSettings(path_, testing::customisedSettings());
  }

  // Starts the program that holds the file and waits until it does.
  std::unique_ptr<testing::ChildProcess> hold(const char* howLong) {
    const std::string held =
        GetParam().lockFile ? folder_.file(*lockFileBeside("tallyvon.ini")) : path_;
    auto holder = std::make_unique<testing::ChildProcess>("holdWithoutSharing",
                                                          std::vector<std::string>{held, howLong});
    EXPECT_EQ(holder->receive(), 'h');
    return holder;
  }

  ScratchFolder folder_;
  const std::string path_;
};

TEST_P(SettingsFileHeldWithoutSharing, LoadWaitsForABriefHoldAndReadsTheFile) {
  const auto holder = hold("brief");
  EXPECT_EQ(loadSettings(path_, WindowSettings{}), testing::customisedSettings());
  EXPECT_EQ(holder->wait(), 0);
}

TEST_P(SettingsFileHeldWithoutSharing, SaveWaitsForABriefHoldAndWrites) {
  const auto holder = hold("brief");
  WindowSettings values = testing::customisedSettings();
  values.left = 5;
  values.memory[2] = "after";
  saveSettings(path_, values);
  EXPECT_EQ(holder->wait(), 0);
  EXPECT_EQ(loadSettings(path_, WindowSettings{}), values);
}

TEST_P(SettingsFileHeldWithoutSharing, SaveUnderAHoldPastTheWaitIsRefusedAndChangesNothing) {
  const std::string before = testing::readBytes(path_);
  const auto holder = hold("long");
  const auto error = testing::refusalOf([&] { saveSettings(path_, WindowSettings{}); });
  holder->send('r');
  EXPECT_EQ(holder->wait(), 0);
  ASSERT_TRUE(error) << "the save was not refused";
  EXPECT_STREQ(error->what(), testing::refusalFor(path_).c_str());
  EXPECT_EQ(testing::readBytes(path_), before);
}

// A load under a hold past its wait: the file cannot be read, and the
// window starts with its own values. A close in which the user changed
// nothing leaves the file as it was; a close after a change writes that
// change alone. (A held lock file only delays the load, which then reads
// the file as it stands.)
TEST_P(SettingsFileHeldWithoutSharing, LoadUnderAHoldPastTheWaitSaysSoAndTheCloseKeepsTheFile) {
  const std::string before = testing::readBytes(path_);
  const auto holder = hold("long");
  SettingsFileState state{};
  const WindowSettings shown = loadSettings(path_, WindowSettings{}, state);
  holder->send('r');
  EXPECT_EQ(holder->wait(), 0);
  EXPECT_EQ(state, GetParam().loadPastTheWait);
  if (state != SettingsFileState::kUnreadable) return;
  EXPECT_EQ(shown, WindowSettings{});

  saveChangedSettings(path_, shown, shown);
  EXPECT_EQ(testing::readBytes(path_), before);

  WindowSettings changed = shown;
  changed.memory[1] = "stored";
  saveChangedSettings(path_, shown, changed);
  WindowSettings expected = testing::customisedSettings();
  expected.memory[1] = "stored";
  EXPECT_EQ(loadSettings(path_, WindowSettings{}), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileHeldWithoutSharing,
    ::testing::Values(HeldFileCase{"SettingsFile", false, SettingsFileState::kUnreadable},
                      HeldFileCase{"LockFile", true, SettingsFileState::kRead}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallyvon
