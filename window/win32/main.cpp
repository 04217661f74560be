// The program entry on Windows: set up the float environment and the
// decimal separator, create the window from its description (its create
// handler reads the settings) and run until it closes. The program reads no
// command-line options.

#include <windows.h>
// commctrl.h needs the types of windows.h before it.
#include <commctrl.h>

#include "engine/decimal_separator.h"
#include "engine/float_environment.h"
#include "window/win32/tform1.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  using namespace tallyvon;
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  initFloatEnvironment();
  readDecimalSeparatorFromLocale();

  win32::TForm1 form;
  win32::Form1 = &form;
  form.show(showCommand);
  win32::runMessageLoop(form);
  win32::Form1 = nullptr;
  return 0;
}
