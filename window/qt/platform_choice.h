#pragma once
// Which Qt platform the window runs on when the user has not chosen one.
//
// A Wayland client cannot keep its window above the others: the compositor
// decides the stacking, and Qt's Wayland platform ignores the stay-on-top
// hint. Under XWayland the window is an X11 window, whose stay-on-top hint
// the desktop honours. So on a Wayland desktop that offers XWayland, the
// window runs on the xcb platform, with Wayland as the fallback should the
// X server refuse the connection. A platform the user names, in
// QT_QPA_PLATFORM or with Qt's -platform argument, is always kept.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tallyvon {

// The environment variables that decide, each empty when unset.
struct PlatformEnvironment {
  std::string_view qtQpaPlatform;   // QT_QPA_PLATFORM
  std::string_view waylandDisplay;  // WAYLAND_DISPLAY
  std::string_view xdgSessionType;  // XDG_SESSION_TYPE
  std::string_view display;         // DISPLAY
};

inline constexpr std::string_view kXWaylandPlatform = "xcb;wayland";

// Whether the command line names a platform the way Qt reads it: "-platform"
// or "--platform" followed by a name. argv[0] is the program.
// {"tallyvon", "-platform", "wayland"} -> true; {"tallyvon", "-platformtheme", "gtk3"} -> false
bool namesPlatformArgument(std::span<const char* const> arguments);

// The command line that Qt gets: the program's name, then "-platform NAME"
// for each platform named as namesPlatformArgument() reads it. The program
// reads no options, and every other argument is ignored: Qt's own options
// ("-reverse", "-style", "-qwindowgeometry", ...) would change the window
// behind its back. argv[0] is the program; an empty command line gives
// {"tallyvon"}, since Qt needs a program name.
// {"tallyvon", "-reverse"} -> {"tallyvon"}
// {"tallyvon", "--platform", "xcb", "-style", "fusion"} -> {"tallyvon", "-platform", "xcb"}
std::vector<std::string> qtArguments(std::span<const char* const> arguments);

// The value to give QT_QPA_PLATFORM before the application object exists, or
// empty to leave Qt's own choice.
// {"", "wayland-0", "", ":0"} -> "xcb;wayland"
// {"", "", "wayland", ":1"}   -> "xcb;wayland"
// {"", "wayland-0", "", ""}   -> ""   (no XWayland)
// {"wayland", "wayland-0", "", ":0"} -> ""   (the user's choice)
// {"", "", "x11", ":0"}       -> ""   (an X11 session has no need)
std::string_view chooseQtPlatform(const PlatformEnvironment& environment, bool platformArgument);

// Reads the environment and the command line, and sets QT_QPA_PLATFORM when
// chooseQtPlatform() says so. Call before the application object is made.
void preferXWaylandForStayOnTop(int argc, const char* const* argv);

}  // namespace tallyvon
