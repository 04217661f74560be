// The program entry: check for a display, set up the float environment and
// the decimal separator, put Qt's own texts in Japanese, create the window
// from its description (its create handler reads the settings) and run until
// it closes. The program reads no command-line options.

#include <QApplication>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/decimal_separator.h"
#include "engine/float_environment.h"
#include "window/qt/display_check.h"
#include "window/qt/main_icon.h"
#include "window/qt/platform_choice.h"
#include "window/qt/qt_translation.h"
#include "window/qt/qt_window.h"
#include "window/qt/quiet_platform_startup.h"

int main(int argc, char* argv[]) {
  using namespace tallyvon;
  if (!displayNamed()) {
    std::fprintf(stderr, "%s\n", qPrintable(noDisplayMessage()));
    return 1;
  }

  // Stay-on-top needs an X11 window; on Wayland that means XWayland.
  preferXWaylandForStayOnTop(argc, argv);

  // Qt sees the platform the user named and nothing else; these outlive the
  // application object, which keeps them.
  std::vector<std::string> qtArgs =
      qtArguments({argv, static_cast<std::size_t>(argc > 0 ? argc : 0)});
  std::vector<char*> qtArgv;
  for (std::string& argument : qtArgs) qtArgv.push_back(argument.data());
  qtArgv.push_back(nullptr);
  int qtArgc = static_cast<int>(qtArgs.size());

  std::optional<QApplication> app;
  {
    QuietPlatformStartup quiet;
    app.emplace(qtArgc, qtArgv.data());
  }
  // After the application object, which may have touched the locale and
  // the floating-point unit while loading its plugins.
  initFloatEnvironment();
  readDecimalSeparatorFromLocale();
  QApplication::setWindowIcon(mainIcon());
  installQtJapanese(*app);

  QtWindow window;
  Form1 = &window.form();
  window.show();
  app->exec();
  Form1 = nullptr;
  return 0;
}
