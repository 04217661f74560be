#pragma once
// The Win32 window's colours in each look, in one place: the light look
// and high contrast are the system's own colours (GetSysColor pairs), the
// dark look is kDarkPalette (window/form/window_look.h), the only colours
// the program brings. And what the desktop reports of its look: the
// AppsUseLightTheme value of the user's Personalize key, and high contrast
// (SPI_GETHIGHCONTRAST).

#include "window/form/window_look.h"
#include "window/win32/windows_headers.h"

namespace tallyvon::win32 {

// What text and background a kind of control draws with in the look.
// kKeyPressed: a key held down; kKeyEdge: a key's edge (its text colour
// unused).
enum class ColourRole { kWindow, kEdit, kResult, kKey, kKeyPressed, kKeyEdge };
struct ColourPair {
  COLORREF text;
  COLORREF background;
};
ColourPair coloursOf(WindowLook look, ColourRole role);

// A solid brush of the background of `role` in `look`, kept for the
// program's life (system colours: the system's own brush).
HBRUSH backgroundBrush(WindowLook look, ColourRole role);

// The desktop's look now.
DesktopLook readDesktopLook();

// The title bar dark or not, through the documented DWM attribute (20, or
// 19 on Windows 10 builds before 2004), looked up at run time; nothing
// where there is none.
void setDarkTitleBar(HWND window, bool dark);

}  // namespace tallyvon::win32
