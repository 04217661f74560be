// What the form asks of the window, done with Win32: texts, visibility,
// tab stops, places in screen pixels, focus, the window's size and place,
// stay-on-top, the menu's check marks, the clipboard and the close.

#include "common/utf16_windows.h"
#include "window/win32/edit_text.h"
#include "window/win32/error_box.h"
#include "window/win32/memory_text_windows.h"
#include "window/win32/win32_window.h"

namespace tallyvon::win32 {

std::u16string Win32Window::fieldText(std::string_view edit) const {
  return win32::fieldText(control(edit));
}

void Win32Window::setFieldText(std::string_view edit, std::u16string_view text) {
  HWND field = control(edit);
  // The same text again keeps the caret, the selection and undo.
  if (win32::fieldText(field) != text) win32::setFieldText(field, std::u16string(text));
}

void Win32Window::selectText(std::string_view edit, TextRange range) {
  HWND field = control(edit);
  SendMessageW(field, EM_SETSEL, range.start, range.end);
  SendMessageW(field, EM_SCROLLCARET, 0, 0);
}

void Win32Window::setTypingLimit(std::string_view edit, int characters) {
  // A limit on typing only: EM_SETLIMITTEXT never cuts the text it has.
  SendMessageW(control(edit), EM_SETLIMITTEXT, static_cast<WPARAM>(characters), 0);
}

void Win32Window::setShown(std::string_view name, bool shown) {
  HWND window = control(name);
  if (!shown) {
    // Windows would hand the focus of a hidden control to its parent
    // panel; the form gives it to a control of its choice instead.
    HWND focused = GetFocus();
    if (focused == window || IsChild(window, focused)) SetFocus(window_);
    if (focusWhileInactive_ == window || IsChild(window, focusWhileInactive_)) {
      focusWhileInactive_ = nullptr;
    }
  }
  ShowWindow(window, shown ? SW_SHOWNA : SW_HIDE);
}

void Win32Window::setTabStop(std::string_view name, bool on) {
  HWND window = control(name);
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  SetWindowLongPtrW(window, GWL_STYLE, on ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
}

void Win32Window::setBounds(std::string_view name, const Bounds& bounds) {
  placeControl(name, bounds);
}

std::string_view Win32Window::focusedControl() const {
  // An inactive window's focus is the control that gets it back.
  HWND focused = GetActiveWindow() == window_ ? GetFocus() : focusWhileInactive_;
  const std::string_view name = nameOf(focused);
  return name == kFormName ? std::string_view{} : name;
}

void Win32Window::setFocus(std::string_view name) {
  HWND target = control(name);
  // An inactive window gets its focus back when it is activated (onActivate).
  if (GetActiveWindow() == window_ || !IsWindowVisible(window_)) {
    SetFocus(target);
  } else {
    focusWhileInactive_ = target;
  }
}

void Win32Window::setClientSize(WindowSize size) {
  client_ = size;
  sizeReported_ = false;
  const SIZE frame = frameSizeFor({scale_.toScreen(size.width), scale_.toScreen(size.height)});
  SetWindowPos(window_, nullptr, 0, 0, frame.cx, frame.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Windows reports a new size at once (WM_SIZE), shown or hidden; a size
  // it did not change, or a minimised window's, is reported here.
  if (!sizeReported_ && form_) form_->resized(size);
}

void Win32Window::applySizeLimits(const SizeLimitValues&, WindowSize size) {
  // Windows asks for the limits when it sizes the window (WM_GETMINMAXINFO)
  // and reads them from the form then; only the size is to be taken.
  if (size != client_) setClientSize(size);
}

void Win32Window::moveTo(int left, int top) {
  SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

WindowPlace Win32Window::windowPlace() const {
  WindowPlace place;
  RECT frame{};
  POINT client{0, 0};
  bool zoomed = IsZoomed(window_) != FALSE;
  if (IsIconic(window_)) {
    // A minimised window tells the place it comes back to, maximised or not.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    GetWindowPlacement(window_, &placement);
    frame = placement.rcNormalPosition;
    zoomed = (placement.flags & WPF_RESTORETOMAXIMIZED) != 0;
    RECT border{0, 0, 0, 0};
    AdjustWindowRectEx(&border, static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)));
    client = {frame.left - border.left, frame.top - border.top};
  } else {
    GetWindowRect(window_, &frame);
    ClientToScreen(window_, &client);
  }
  place.frameLeft = frame.left;
  place.frameTop = frame.top;
  place.clientLeft = client.x;
  place.clientTop = client.y;
  place.states = {zoomed, zoomed};
  place.maximizeAskedFor = zoomed && maximizedByShowCommand_;
  return place;
}

void Win32Window::takeBackMaximize(ManagerStates) {
  // Once the maximise has run its course: taken back from inside it, the
  // window would keep the maximised size as its normal one. A minimised
  // window stays so; its maximise is taken back when it comes back.
  if (!IsIconic(window_)) PostMessageW(window_, WM_SYSCOMMAND, SC_RESTORE, 0);
}

void Win32Window::setStayOnTop(bool on) {
  SetWindowPos(window_, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Win32Window::setMenuChecked(std::string_view item, bool on) {
  CheckMenuItem(menu_, menuCommand(item), MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

void Win32Window::openPopupMenu(std::string_view carrier, std::optional<ScreenPoint> at) {
  POINT point{at ? at->x : 0, at ? at->y : 0};
  // From the keyboard's menu key: at the top left corner of the carrier.
  if (!at) ClientToScreen(control(carrier), &point);
  TrackPopupMenuEx(menu_, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, point.x, point.y, window_,
                   nullptr);
}

ErrorBoxMetrics Win32Window::errorBoxMetrics() const {
  return measureErrorBox(window_, pixelsPerInch_, scale_);
}

void Win32Window::showErrorBox(const ErrorBox& box) {
  win32::showErrorBox(box, window_, pixelsPerInch_, scale_);
}

void Win32Window::copyToClipboard(std::u16string_view text) {
  if (!OpenClipboard(window_)) return;
  EmptyClipboard();
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    auto* units = static_cast<wchar_t*>(GlobalLock(memory));
    std::copy(text.begin(), text.end(), units);
    units[text.size()] = L'\0';
    GlobalUnlock(memory);
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
  }
  CloseClipboard();
}

std::string Win32Window::applicationTitle() const {
  return windows::toUtf8(win32::applicationTitle());
}

AnsiCharacterDecoder Win32Window::ansiDecoder() const { return decodeAnsiCharacter; }

void Win32Window::closeWindow() { DestroyWindow(window_); }

}  // namespace tallyvon::win32
