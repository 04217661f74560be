/*
 * Decides, before Qt starts, whether to put a platform list into QT_QPA_PLATFORM, and cuts the
 * command line down to what Qt may see. preferXWaylandForStayOnTop() gathers the environment and
 * the arguments, chooseQtPlatform() decides from these alone, and an empty answer leaves the
 * environment untouched. One scan, qtArguments(), serves both to build Qt's command line and to
 * tell whether a platform was named.
 */
#include "window/qt/platform_choice.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdlib>
#include <string>

namespace tallyvon {

namespace {

std::string_view argumentAt(std::span<const char* const> arguments, std::size_t i) {
  // A string_view must not be built from a null pointer, so a null entry reads as empty.
  return arguments[i] != nullptr ? arguments[i] : "";
}

// Qt reads "--platform" as "-platform"; the name is the next argument.
bool isPlatformOption(std::string_view argument) {
  if (argument.starts_with("--")) argument.remove_prefix(1);
  return argument == "-platform";
}

}  // namespace

bool namesPlatformArgument(std::span<const char* const> arguments) {
  // The program's name is always kept first, so a second entry means a platform was named.
  return qtArguments(arguments).size() > 1;
}

std::vector<std::string> qtArguments(std::span<const char* const> arguments) {
  std::vector<std::string> kept{arguments.empty() || argumentAt(arguments, 0).empty()
                                    ? std::string("tallyvon")
                                    : std::string(argumentAt(arguments, 0))};
  // The bound skips a trailing "-platform" that has no name after it. The inner ++i consumes the
  // name, so in {"p", "-platform", "-platform", "xcb"} the second "-platform" is the name and
  // "xcb" is dropped.
  for (std::size_t i = 1; i + 1 < arguments.size(); ++i) {
    if (!isPlatformOption(argumentAt(arguments, i))) continue;
    kept.emplace_back("-platform");
    kept.emplace_back(argumentAt(arguments, ++i));
  }
  return kept;
}

std::string_view chooseQtPlatform(const PlatformEnvironment& environment, bool platformArgument) {
  if (!environment.qtQpaPlatform.empty() || platformArgument) return {};
  const bool waylandSession =
      !environment.waylandDisplay.empty() || environment.xdgSessionType == "wayland";
  const bool xwayland = !environment.display.empty();
  return waylandSession && xwayland ? kXWaylandPlatform : std::string_view{};
}

void preferXWaylandForStayOnTop(int argc, const char* const* argv) {
  auto variable = [](const char* name) -> std::string_view {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
  };
  const PlatformEnvironment environment{variable("QT_QPA_PLATFORM"), variable("WAYLAND_DISPLAY"),
                                        variable("XDG_SESSION_TYPE"), variable("DISPLAY")};
  const bool argument =
      namesPlatformArgument({argv, static_cast<std::size_t>(argc > 0 ? argc : 0)});
  const std::string_view platform = chooseQtPlatform(environment, argument);
  if (!platform.empty()) qputenv("QT_QPA_PLATFORM", QByteArray(platform.data(), platform.size()));
}

}  // namespace tallyvon
