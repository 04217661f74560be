#pragma once
// What a screen reader hears of the window's controls: the form
// description's names and descriptions, in the interface's language, in
// place of what Windows would make up (an edit field has no name of its
// own, and the three memory rows' keys would all be "C"). Windows' own
// accessible object of each control answers everything else. UI Automation
// reads the same names through its bridge to these objects.

#include <string_view>

#include "window/win32/windows_headers.h"

namespace tallyvon::win32 {

// The answer to WM_GETOBJECT for `control`, the form's control of that
// name ("Form1" for the window itself), or 0 for a request that Windows
// answers alone.
LRESULT answerScreenReader(HWND control, std::string_view name, WPARAM wParam, LPARAM lParam);

}  // namespace tallyvon::win32
