#pragma once
// The screen's density as a per-monitor aware window must read it: the
// window's own pixels per inch, and the frame that Windows draws at that
// density. Windows 10's functions where the system has them, the system's
// one density and frame on older systems.

#include "window/win32/windows_headers.h"

namespace tallyvon::win32 {

// The pixels per inch of the screen that `window` is on.
int pixelsPerInchOf(HWND window);

// The outer size of a window of that style around a client area of
// `client` pixels, at `pixelsPerInch`.
SIZE frameAround(SIZE client, DWORD style, DWORD exStyle, int pixelsPerInch);

}  // namespace tallyvon::win32
