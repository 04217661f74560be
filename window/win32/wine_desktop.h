#pragma once
// What a window meets on a desktop that Wine runs it on, where an X11
// window manager, not Windows, places and sizes it. Wine's X11 driver tells
// the program a maximise only in both directions: one direction alone
// reaches it as a plain move and size (maximizeShownBy, window_placement.h,
// tells it by that size). And it marks the place a program gives its window
// as the program's own (PPosition), which a manager such as openbox pulls
// wholly onto the screen when it maps the window, while it keeps a place the
// window moves to once mapped. Windows itself does neither. A maximise
// that the program asks for reaches the manager in both directions without
// a height limit, and a window that asks for its height back ends the
// manager's maximise, upon which Wine restores it: a start maximised is
// shown across the screen as a plain place and size (Win32Window::show).

namespace tallyvon::win32 {

// The program runs under Wine.
bool underWine();

}  // namespace tallyvon::win32
