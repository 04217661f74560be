// The program entry on Windows: set up the float environment and the
// decimal separator, create the window from its description (its create
// handler reads the settings) and run until it closes. The program reads no
// command-line options.
// While it runs it holds the named mutex TALLYVON_RUNNING_MUTEX, by which
// the installer and the uninstaller find a running copy (any number of
// copies may run; each holds it).

#include <exception>

#include "engine/decimal_separator.h"
#include "engine/float_environment.h"
#include "window/win32/error_box.h"
#include "window/win32/win32_window.h"
#include "window/win32/windows_headers.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  using namespace tallyvon;
  // Never closed: the system closes it when the process ends, however it
  // ends. A copy that cannot make it still runs.
  CreateMutexW(nullptr, FALSE, TALLYVON_RUNNING_MUTEX);
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  initFloatEnvironment();
  readDecimalSeparatorFromLocale();

  try {
    win32::Win32Window window;
    Form1 = &window.form();
    window.show(showCommand);
    win32::runMessageLoop(window);
    Form1 = nullptr;
  } catch (const std::exception& error) {
    // The window could not be made (the system is out of window handles,
    // say): said in a box, not ended without a word.
    win32::showStartFailure(error.what());
    return 1;
  }
  return 0;
}
