// The platform choice: XWayland on a Wayland desktop that has it, so that
// stay-on-top works; the user's own choice always wins.

#include "window/qt/platform_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallyvon {
namespace {

struct ChoiceCase {
  const char* name;
  // The four strings are, in order, the platform the user set in the environment, the Wayland
  // display, the session type and the X display. An empty string stands for a variable without a
  // value.
  PlatformEnvironment environment;
  // True when the command line already names a platform, which overrides the choice just as the
  // environment does.
  bool platformArgument;
  std::string_view expected;
};

class PlatformChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(PlatformChoiceTest, ChoosesTheRowsPlatform) {
  const ChoiceCase& c = GetParam();
  EXPECT_EQ(chooseQtPlatform(c.environment, c.platformArgument), c.expected);
}

// An empty result means that no platform is forced and Qt picks its own.
constexpr std::string_view kLeaveToQt{};

// XWayland is chosen when three things hold: a Wayland display or a "wayland" session type, a
// non-empty X display, and no choice by the user. {"", "", "wayland", ":1"} meets them all;
// emptying the X display or setting the first string leaves the choice to Qt.
INSTANTIATE_TEST_SUITE_P(
    Rows, PlatformChoiceTest,
    ::testing::Values(
        ChoiceCase{
            "WaylandDisplayWithXWayland", {"", "wayland-0", "", ":0"}, false, kXWaylandPlatform},
        ChoiceCase{
            "WaylandSessionTypeWithXWayland", {"", "", "wayland", ":1"}, false, kXWaylandPlatform},
        ChoiceCase{"WaylandBothWaysWithXWayland",
                   {"", "wayland-1", "wayland", ":0"},
                   false,
                   kXWaylandPlatform},
        ChoiceCase{"WaylandWithoutXWayland", {"", "wayland-0", "wayland", ""}, false, kLeaveToQt},
        ChoiceCase{"X11Session", {"", "", "x11", ":0"}, false, kLeaveToQt},
        ChoiceCase{"X11WithoutSessionType", {"", "", "", ":0"}, false, kLeaveToQt},
        ChoiceCase{"NoDisplayAtAll", {"", "", "", ""}, false, kLeaveToQt},
        ChoiceCase{"TtySessionWithDisplay", {"", "", "tty", ":0"}, false, kLeaveToQt},
        ChoiceCase{"UserChoseWaylandInTheEnvironment",
                   {"wayland", "wayland-0", "", ":0"},
                   false,
                   kLeaveToQt},
        ChoiceCase{
            "UserChoseOffscreen", {"offscreen", "wayland-0", "wayland", ":0"}, false, kLeaveToQt},
        ChoiceCase{
            "UserChosePlatformArgument", {"", "wayland-0", "wayland", ":0"}, true, kLeaveToQt}),
    [](const auto& info) { return std::string(info.param.name); });

struct ArgumentCase {
  const char* name;
  std::vector<const char*> arguments;
  bool namesPlatform;
};

class PlatformArgumentTest : public ::testing::TestWithParam<ArgumentCase> {};

// The argument lists have the shape of argv, with the program's own name at index 0.
TEST_P(PlatformArgumentTest, ReadsTheCommandLineAsQtDoes) {
  EXPECT_EQ(namesPlatformArgument(GetParam().arguments), GetParam().namesPlatform);
}

// The option counts with one or two dashes and must be followed by a name, so a trailing
// "-platform" gives false. The option is compared whole, which keeps "-platformtheme" and
// "-platformpluginpath" from matching. Index 0 is skipped, even when it reads "-platform".
INSTANTIATE_TEST_SUITE_P(
    Rows, PlatformArgumentTest,
    ::testing::Values(
        ArgumentCase{"NoArguments", {"tallyvon"}, false},
        ArgumentCase{"SingleDash", {"tallyvon", "-platform", "wayland"}, true},
        ArgumentCase{"DoubleDash", {"tallyvon", "--platform", "xcb"}, true},
        ArgumentCase{
            "AfterOtherArguments", {"tallyvon", "-style", "fusion", "-platform", "xcb"}, true},
        ArgumentCase{"WithoutAName", {"tallyvon", "-platform"}, false},
        ArgumentCase{"PlatformTheme", {"tallyvon", "-platformtheme", "gtk3"}, false},
        ArgumentCase{"PluginPath", {"tallyvon", "-platformpluginpath", "/opt/qt"}, false},
        ArgumentCase{"ProgramNameIsNoArgument", {"-platform", "xcb"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct QtArgumentsCase {
  const char* name;
  std::vector<const char*> arguments;
  // Held as strings so that the comparison is by content; comparing const char* elements would
  // compare addresses.
  std::vector<std::string> reachQt;
};

// Keeps failure messages to the row's name instead of a dump of both argument lists.
void PrintTo(const QtArgumentsCase& c, std::ostream* out) { *out << c.name; }

class QtArgumentsTest : public ::testing::TestWithParam<QtArgumentsCase> {};

// Qt acts on and removes options it knows, such as "-reverse" or "-style", so what is not passed
// on cannot change the window.
TEST_P(QtArgumentsTest, QtGetsTheProgramAndThePlatformAlone) {
  EXPECT_EQ(qtArguments(GetParam().arguments), GetParam().reachQt);
}

using Args = std::vector<std::string>;

// The program name comes first, followed by each platform option with its name, in the order
// given. "--platform" is rewritten with one dash, and a value such as "xcb:nograb" passes
// unchanged. A platform option without a name is dropped, and so are other options together with
// their values. An empty command line still yields "tallyvon", so the result is never empty in
// these rows.
INSTANTIATE_TEST_SUITE_P(
    Rows, QtArgumentsTest,
    ::testing::Values(
        QtArgumentsCase{"NoArguments", {"tallyvon"}, Args{"tallyvon"}},
        QtArgumentsCase{"Reverse", {"tallyvon", "-reverse"}, Args{"tallyvon"}},
        QtArgumentsCase{"QtsOtherOptions",
                        {"/opt/bin/tallyvon", "-style", "fusion", "-qwindowgeometry", "10x10",
                         "--reverse", "-nograb", "-session", "x"},
                        Args{"/opt/bin/tallyvon"}},
        QtArgumentsCase{"PlatformKept",
                        {"tallyvon", "-platform", "wayland"},
                        Args{"tallyvon", "-platform", "wayland"}},
        QtArgumentsCase{"DoubleDashPlatform",
                        {"tallyvon", "--platform", "xcb"},
                        Args{"tallyvon", "-platform", "xcb"}},
        QtArgumentsCase{"PlatformAmongOthers",
                        {"tallyvon", "-reverse", "-platform", "xcb:nograb", "-style", "fusion"},
                        Args{"tallyvon", "-platform", "xcb:nograb"}},
        QtArgumentsCase{"PlatformTwiceInOrder",
                        {"tallyvon", "-platform", "xcb", "-platform", "wayland"},
                        Args{"tallyvon", "-platform", "xcb", "-platform", "wayland"}},
        QtArgumentsCase{
            "PlatformWithoutAName", {"tallyvon", "-reverse", "-platform"}, Args{"tallyvon"}},
        QtArgumentsCase{
            "PlatformThemeIsNotPlatform", {"tallyvon", "-platformtheme", "gtk3"}, Args{"tallyvon"}},
        QtArgumentsCase{"PlainWords", {"tallyvon", "1+2", "platform"}, Args{"tallyvon"}},
        QtArgumentsCase{"EmptyCommandLine", {}, Args{"tallyvon"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallyvon
