// The view switches of window/form/view_switches.h applied to the Win32
// window: stay-on-top, shown controls, tab stops, the layout, and the size
// limits' host with the limits Windows asks for.

#include "window/win32/tform1.h"

namespace tallyvon::win32 {

MenuItem TForm1::viewItem(ViewOption option) const {
  switch (option) {
    case ViewOption::kStayOnTop: return popFront;
    case ViewOption::kKeypad: return popKey;
    case ViewOption::kMemory: return popMem;
  }
  return popFront;
}

bool TForm1::isChecked(ViewOption option) const {
  const MenuItem item = viewItem(option);
  return (GetMenuState(item.menu, item.id, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

void TForm1::setChecked(ViewOption option, bool on) {
  const MenuItem item = viewItem(option);
  CheckMenuItem(item.menu, item.id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

void TForm1::setStayOnTop(bool on) {
  SetWindowPos(window_, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TForm1::setShown(std::string_view control, bool shown) {
  HWND window = controls_.at(control).window;
  if (!shown) {
    // Windows would hand the focus of a hidden control to its parent panel;
    // the switch gives it to the input line instead (keepFocusInSight).
    HWND focused = GetFocus();
    if (focused == window || IsChild(window, focused)) SetFocus(window_);
  }
  ShowWindow(window, shown ? SW_SHOWNA : SW_HIDE);
}

void TForm1::setTabStop(std::string_view control, bool on) {
  HWND window = controls_.at(control).window;
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  SetWindowLongPtrW(window, GWL_STYLE, on ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
}

int TForm1::barWidth() const { return controls_.at("Pbar").bounds.width; }

void TForm1::applyLayout(const std::vector<LayoutAssignment>& assignments) {
  for (const LayoutAssignment& assignment : assignments) {
    Control& control = controls_.at(assignment.control);
    if (assignment.field == GeometryField::kLeft) {
      control.bounds.left = assignment.value;
    } else {
      control.bounds.width = assignment.value;
    }
    placeControl(control);
  }
}

void TForm1::popFrontClick(HWND) { switchStayOnTop(*this); }

void TForm1::popKeyClick(HWND) { switchKeypadView(*this, sizeLimits_); }

void TForm1::popMemClick(HWND) { switchMemoryView(*this, sizeLimits_); }

// The size limits' host.

void TForm1::applyLimits(const SizeLimitValues&, WindowSize size) {
  // Windows asks for the limits when it sizes the window (WM_GETMINMAXINFO)
  // and reads them from sizeLimits_ then; only the size is to be taken.
  resizeWindow(size);
}

void TForm1::resizeWindow(WindowSize size) {
  if (size == client_) return;
  client_ = size;
  const SIZE frame = frameSizeFor({scale_.toScreen(size.width), scale_.toScreen(size.height)});
  // Windows reports the new size at once (WM_SIZE), shown or hidden.
  SetWindowPos(window_, nullptr, 0, 0, frame.cx, frame.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm1::clientResized(int screenWidth, int screenHeight) {
  // A size this window asked for keeps its design units exactly; one that
  // the user dragged is converted.
  if (scale_.toScreen(client_.width) != screenWidth) client_.width = scale_.toDesign(screenWidth);
  if (scale_.toScreen(client_.height) != screenHeight) {
    client_.height = scale_.toDesign(screenHeight);
  }
  reportResize();
}

}  // namespace tallyvon::win32
