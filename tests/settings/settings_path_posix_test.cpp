// The settings file in the user's configuration folder, as the running
// program finds it from its environment: the folders that the first save
// needs are there before it, and the file is left as it was.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "settings/file_system.h"
#include "settings/settings.h"
#include "settings/settings_path.h"
#include "tests/settings/test_files.h"

namespace tallyvon {
namespace {

using testing::ScratchFolder;

// Sets (or with nullopt unsets) an environment variable for the object's
// life, then puts back what was there.
class EnvironmentVariable {
 public:
  EnvironmentVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    set(value);
  }
  ~EnvironmentVariable() { set(old_); }
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

 private:
  void set(const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name_, value->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

  const char* name_;
  std::optional<std::string> old_;
};

// The permission bits of `path`; 0 when there is nothing.
unsigned modeOf(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return 0;
  return status.st_mode & 07777;
}

// "{scratch}" in a case stands for the test's scratch folder.
std::optional<std::string> inScratch(const char* text, const ScratchFolder& folder) {
  if (text == nullptr) return std::nullopt;
  std::string value = text;
  const std::string mark = "{scratch}";
  if (const std::size_t at = value.find(mark); at != std::string::npos) {
    value.replace(at, mark.size(), folder.path());
  }
  return value;
}

struct ConfigHomeRunCase {
  const char* name;
  const char* configHome;  // $XDG_CONFIG_HOME; nullptr: unset
  const char* home;        // $HOME; nullptr: unset
  const char* expected;    // nullptr: beside the executable
  const char* firstMade;   // the topmost folder that the call makes
};

class SettingsFileInConfigHome : public ::testing::TestWithParam<ConfigHomeRunCase> {};

TEST_P(SettingsFileInConfigHome, IsReadyForTheFirstSave) {
  const ConfigHomeRunCase& c = GetParam();
  ScratchFolder folder;
  const EnvironmentVariable configHome("XDG_CONFIG_HOME", inScratch(c.configHome, folder));
  const EnvironmentVariable home("HOME", inScratch(c.home, folder));

  const std::string path = settingsFilePath(SettingsPlace::kConfigHome);

  if (c.expected == nullptr) {
    EXPECT_EQ(path, settingsFilePath(SettingsPlace::kBesideExecutable));
    return;
  }
  EXPECT_EQ(path, *inScratch(c.expected, folder));
  // Every folder made, from the program's own up to the first one made, is
  // the user's alone.
  const std::filesystem::path firstMade = *inScratch(c.firstMade, folder);
  std::filesystem::path made = std::filesystem::path(path).parent_path();
  for (; made != firstMade && made.has_relative_path(); made = made.parent_path()) {
    EXPECT_EQ(modeOf(made.string()), 0700u) << made;
  }
  ASSERT_EQ(made, firstMade);
  EXPECT_EQ(modeOf(made.string()), 0700u) << made;
  EXPECT_FALSE(testing::exists(path)) << "only the folders are made before a save";
  saveSettings(path, WindowSettings{});
  EXPECT_EQ(testing::folderEntries(std::filesystem::path(path).parent_path().string()),
            testing::afterWrites({"tallyvon.ini"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileInConfigHome,
    ::testing::Values(
        ConfigHomeRunCase{"ConfigHomeMissing", "{scratch}/config", "/nonexistent",
                          "{scratch}/config/tallyvon/tallyvon.ini", "{scratch}/config"},
        ConfigHomeRunCase{"HomeWithoutConfigFolder", nullptr, "{scratch}",
                          "{scratch}/.config/tallyvon/tallyvon.ini", "{scratch}/.config"},
        ConfigHomeRunCase{"EmptyConfigHome", "", "{scratch}/",
                          "{scratch}/.config/tallyvon/tallyvon.ini", "{scratch}/.config"},
        ConfigHomeRunCase{"TwoLevelsMissing", "{scratch}/x/y", "/nonexistent",
                          "{scratch}/x/y/tallyvon/tallyvon.ini", "{scratch}/x"},
        ConfigHomeRunCase{"ConfigFolderThereProgramFolderMissing", "{scratch}", "/nonexistent",
                          "{scratch}/tallyvon/tallyvon.ini", "{scratch}/tallyvon"},
        ConfigHomeRunCase{"NoAbsoluteFolder", "relative", "relative/too", nullptr, nullptr},
        ConfigHomeRunCase{"NoVariables", nullptr, nullptr, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// A configuration folder that the user keeps open to others, and a settings
// file in it, stay as they were.
TEST(ExistingConfigFolder, StaysAsItWasWithItsSettingsFile) {
  ScratchFolder folder;
  const std::string config = folder.file("config");
  ASSERT_EQ(::mkdir(config.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(config.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir((config + "/tallyvon").c_str(), 0755), 0);
  testing::writeBytes(config + "/tallyvon/tallyvon.ini", "[Window]\nLeft=5\n");
  const EnvironmentVariable configHome("XDG_CONFIG_HOME", config);

  EXPECT_EQ(settingsFilePath(SettingsPlace::kConfigHome), config + "/tallyvon/tallyvon.ini");

  EXPECT_EQ(modeOf(config), 0755u);
  EXPECT_EQ(testing::readBytes(config + "/tallyvon/tallyvon.ini"), "[Window]\nLeft=5\n");
}

}  // namespace
}  // namespace tallyvon
