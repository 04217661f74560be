/*
 * Looks up the density-aware functions in user32 at run time, so that the program still starts on
 * systems without them; each lookup happens once, at the first call, and a missing or failing
 * function leads to the older system-wide one.
 */
#include "window/win32/screen_density.h"

namespace tallyvon::win32 {

namespace {

template <class Function>
Function user32Function(const char* name) {
  return reinterpret_cast<Function>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

}  // namespace

int pixelsPerInchOf(HWND window) {
  using ForWindow = UINT(WINAPI*)(HWND);
  static const auto forWindow = user32Function<ForWindow>("GetDpiForWindow");
  if (forWindow != nullptr) {
    if (const UINT dpi = forWindow(window); dpi > 0) return static_cast<int>(dpi);
  }
  HDC screen = GetDC(nullptr);
  const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return pixelsPerInch > 0 ? pixelsPerInch : 96;
}

SIZE frameAround(SIZE client, DWORD style, DWORD exStyle, int pixelsPerInch) {
  using ForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto forDpi = user32Function<ForDpi>("AdjustWindowRectExForDpi");
  RECT frame{0, 0, client.cx, client.cy};
  if (forDpi == nullptr ||
      !forDpi(&frame, style, FALSE, exStyle, static_cast<UINT>(pixelsPerInch))) {
    // Starts again from the client area, since the failed call may have altered the rectangle.
    frame = {0, 0, client.cx, client.cy};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  }
  // The left and top edges can go negative, hence the subtraction.
  return {frame.right - frame.left, frame.bottom - frame.top};
}

}  // namespace tallyvon::win32
