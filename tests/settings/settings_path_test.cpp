#include "settings/settings_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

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
        PathCase{"WindowsDriveOnly", "C:numbers", PathStyle::kWindows, "C:numbers.ini"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFilePath, LiesBesideTheRunningExecutable) {
  const std::string executable = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string path = settingsFilePath();
  EXPECT_EQ(path, settingsPathForExecutable(executable));
  EXPECT_EQ(path.front(), '/');
  EXPECT_TRUE(path.ends_with("/tallyvon_settings_tests.ini")) << path;
}

}  // namespace
}  // namespace tallyvon
