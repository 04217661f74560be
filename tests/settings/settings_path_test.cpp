#include "settings/settings_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "settings/file_system.h"
#include "tests/settings/test_files.h"

namespace tallyvon {
namespace {

struct PathCase {
  const char* name;
  const char* executable;
  PathStyle style;
  const char* expected;
};

class SettingsPathRule : public ::testing::TestWithParam<PathCase> {};

TEST_P(SettingsPathRule, ReplacesTheFileNamesExtension) {
  const PathCase& c = GetParam();
  EXPECT_EQ(settingsPathForExecutable(c.executable, c.style), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsPathRule,
    ::testing::Values(
        PathCase{"NoExtension", "/opt/calc/tallyvon", PathStyle::kPosix, "/opt/calc/tallyvon.ini"},
        PathCase{"DotInFolderName", "/opt/my.tools/numbers", PathStyle::kPosix,
                 "/opt/my.tools/numbers.ini"},
        PathCase{"OnlyLastDotStartsExtension", "/opt/numbers.old.exe", PathStyle::kPosix,
                 "/opt/numbers.old.ini"},
        PathCase{"BareFileName", "tallyvon", PathStyle::kPosix, "tallyvon.ini"},
        PathCase{"TrailingDot", "/opt/calc.", PathStyle::kPosix, "/opt/calc.ini"},
        PathCase{"BackslashIsPartOfPosixName", "/opt/a.b\\c", PathStyle::kPosix, "/opt/a.ini"},
        PathCase{"NonAsciiName", "/opt/電卓.bin", PathStyle::kPosix, "/opt/電卓.ini"},
        PathCase{"WindowsExe", "C:\\Tools\\numbers.exe", PathStyle::kWindows,
                 "C:\\Tools\\numbers.ini"},
        PathCase{"WindowsTwoDots", "numbers.old.exe", PathStyle::kWindows, "numbers.old.ini"},
        PathCase{"WindowsDotInFolderName", "C:\\My.Tools\\numbers", PathStyle::kWindows,
                 "C:\\My.Tools\\numbers.ini"},
        PathCase{"WindowsDriveOnly", "C:numbers", PathStyle::kWindows, "C:numbers.ini"},
        // In Shift-JIS the second bytes of "表" and "ソ" are "\\"; in UTF-8
        // no byte of them is ASCII.
        PathCase{"WindowsUtf8Name", "C:\\Tools\\表.exe", PathStyle::kWindows, "C:\\Tools\\表.ini"},
        PathCase{"WindowsUtf8FolderWithDot", "C:\\ソ.Tools\\表", PathStyle::kWindows,
                 "C:\\ソ.Tools\\表.ini"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ConfigHomeCase {
  const char* name;
  const char* configHome;  // $XDG_CONFIG_HOME
  const char* home;        // $HOME
  const char* expected;
};

class SettingsPathInConfigHome : public ::testing::TestWithParam<ConfigHomeCase> {};

TEST_P(SettingsPathInConfigHome, FollowsTheBaseDirectoryRules) {
  const ConfigHomeCase& c = GetParam();
  EXPECT_EQ(settingsPathInConfigHome(c.configHome, c.home), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsPathInConfigHome,
    ::testing::Values(ConfigHomeCase{"ConfigHomeSet", "/home/ann/.config", "/home/ann",
                                     "/home/ann/.config/tallyvon/tallyvon.ini"},
                      ConfigHomeCase{"ConfigHomeElsewhere", "/srv/ann/config/", "/home/ann",
                                     "/srv/ann/config/tallyvon/tallyvon.ini"},
                      ConfigHomeCase{"ConfigHomeUnset", "", "/home/ann",
                                     "/home/ann/.config/tallyvon/tallyvon.ini"},
                      ConfigHomeCase{"RelativeConfigHomeIgnored", "config", "/home/ann/",
                                     "/home/ann/.config/tallyvon/tallyvon.ini"},
                      ConfigHomeCase{"RootAsHome", "", "/", "/.config/tallyvon/tallyvon.ini"},
                      ConfigHomeCase{"ConfigHomeWithoutHome", "/cfg", "",
                                     "/cfg/tallyvon/tallyvon.ini"},
                      ConfigHomeCase{"NonAsciiHome", "", "/home/電卓",
                                     "/home/電卓/.config/tallyvon/tallyvon.ini"},
                      ConfigHomeCase{"RelativeHome", "", "home/ann", ""},
                      ConfigHomeCase{"NoFolderAtAll", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The test program's own settings file: the system's idea of the program's
// path (/proc/self/exe, GetModuleFileNameW) names the program file, and the
// settings file has its name with ".ini" for any extension.
TEST(SettingsFilePath, LiesBesideTheRunningExecutable) {
  const std::string executable = executablePath();
  const char separator = nativePathStyle() == PathStyle::kWindows ? '\\' : '/';
  const std::string stem = std::string(1, separator) + "tallyvon_settings_tests";
  EXPECT_TRUE(executable.ends_with(stem + TALLYVON_EXECUTABLE_SUFFIX)) << executable;
  EXPECT_TRUE(testing::nativePath(executable).is_absolute()) << executable;
  EXPECT_TRUE(std::filesystem::is_regular_file(testing::nativePath(executable))) << executable;
  const std::string path = settingsFilePath(SettingsPlace::kBesideExecutable);
  EXPECT_EQ(path, executable.substr(0, executable.rfind(separator)) + stem + ".ini");
}

}  // namespace
}  // namespace tallyvon
