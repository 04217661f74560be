#include "window/platform_choice.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdlib>
#include <string>

namespace tallyvon {

bool namesPlatformArgument(std::span<const char* const> arguments) {
  // Qt reads "--platform" as "-platform"; the name is the next argument.
  for (std::size_t i = 1; i + 1 < arguments.size(); ++i) {
    std::string_view argument = arguments[i] != nullptr ? arguments[i] : "";
    if (argument.starts_with("--")) argument.remove_prefix(1);
    if (argument == "-platform") return true;
  }
  return false;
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
