// The window's own messages turned into the form's events: keys before
// they are translated, commands of buttons and the menu, right-clicks,
// sizes and their limits, moves, the screen's scale, activation, the
// locale, close requests and the session's end.

#include <algorithm>

#include "engine/decimal_separator.h"
#include "window/form/tab_order.h"
#include "window/win32/look_colours.h"
#include "window/win32/win32_window.h"

namespace tallyvon::win32 {

namespace {

// A key in the dark look: its face, a one-pixel edge, its caption in the
// middle and, with the keyboard's focus, the focus frame.
void drawDarkKey(const NMCUSTOMDRAW& draw) {
  const bool pressed = (draw.uItemState & CDIS_SELECTED) != 0;
  const ColourPair colours =
      coloursOf(WindowLook::kDark, pressed ? ColourRole::kKeyPressed : ColourRole::kKey);
  RECT face = draw.rc;
  FrameRect(draw.hdc, &face, backgroundBrush(WindowLook::kDark, ColourRole::kKeyEdge));
  InflateRect(&face, -1, -1);
  FillRect(
      draw.hdc, &face,
      backgroundBrush(WindowLook::kDark, pressed ? ColourRole::kKeyPressed : ColourRole::kKey));
  wchar_t caption[64] = {};
  GetWindowTextW(draw.hdr.hwndFrom, caption, 64);
  SetBkMode(draw.hdc, TRANSPARENT);
  SetTextColor(draw.hdc, colours.text);
  HGDIOBJ font = SelectObject(
      draw.hdc, reinterpret_cast<HFONT>(SendMessageW(draw.hdr.hwndFrom, WM_GETFONT, 0, 0)));
  DrawTextW(draw.hdc, caption, -1, &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(draw.hdc, font);
  if ((draw.uItemState & CDIS_FOCUS) != 0) {
    InflateRect(&face, -2, -2);
    DrawFocusRect(draw.hdc, &face);
  }
}

}  // namespace

bool Win32Window::preTranslateMessage(const MSG& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
  if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
  return form_->keyDown(static_cast<int>(message.wParam), heldModifiers());
}

LRESULT CALLBACK Win32Window::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr || !self->form_) return DefWindowProcW(window, message, wParam, lParam);
  return self->handleMessage(message, wParam, lParam);
}

LRESULT Win32Window::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (const std::optional<LRESULT> result = handleInputMessage(message, wParam, lParam)) {
    return *result;
  }
  if (const std::optional<LRESULT> result = handleSizeMessage(message, wParam, lParam)) {
    return *result;
  }
  if (const std::optional<LRESULT> result = handleLookMessage(message, wParam, lParam)) {
    return *result;
  }
  if (const std::optional<LRESULT> result = handleLifetimeMessage(message, wParam, lParam)) {
    return *result;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

// Clicks, the menu, right-clicks and the menu key, activation.
std::optional<LRESULT> Win32Window::handleInputMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: onCommand(wParam, lParam); return 0;
    case WM_CONTEXTMENU: onContextMenu(reinterpret_cast<HWND>(wParam), lParam); return 0;
    case WM_ACTIVATE: onActivate(LOWORD(wParam) != WA_INACTIVE); return 0;
    default: return std::nullopt;
  }
}

// Sizes and their limits, moves, the screen's density.
std::optional<LRESULT> Win32Window::handleSizeMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETMINMAXINFO: onMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam)); return 0;
    case WM_WINDOWPOSCHANGING:
      // Every size is taken as it comes and reported; the form takes back
      // one outside its limits. Windows' own handling would bring it within
      // them unseen, but under Wine a window manager has already given the
      // window that size on the screen, which then keeps it, undrawn. A
      // drag of the frame keeps to the limits all the same: Windows asks
      // for them while it sizes (WM_GETMINMAXINFO).
      return 0;
    case WM_SIZE:
      // A minimised window keeps its size for the save and the layout.
      if (wParam != SIZE_MINIMIZED) onSize(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_MOVE: onMove(); return 0;
    case kGivePendingSizeAndPlace: givePendingSizeAndPlace(); return 0;
    case WM_GETDPISCALEDSIZE:
      return onDpiScaledSize(LOWORD(wParam), *reinterpret_cast<SIZE*>(lParam)) ? TRUE : FALSE;
    case WM_DPICHANGED:
      onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    default: return std::nullopt;
  }
}

// The look: the desktop's choice of light or dark, the system's colours,
// the background, the keys and the controls' colours; and the locale.
std::optional<LRESULT> Win32Window::handleLookMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTINGCHANGE:
      onSettingChange(wParam, reinterpret_cast<const wchar_t*>(lParam));
      return 0;
    case WM_SYSCOLORCHANGE: onSystemColoursChanged(); return 0;
    case WM_ERASEBKGND: eraseBackground(reinterpret_cast<HDC>(wParam)); return 1;
    case WM_NOTIFY: return onNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_CTLCOLORDLG:
      return reinterpret_cast<LRESULT>(backgroundBrush(form_->look(), ColourRole::kWindow));
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
      return colourControl(message, reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam));
    default: return std::nullopt;
  }
}

// The rest of the controls once the window is up, the close, the session's
// end.
std::optional<LRESULT> Win32Window::handleLifetimeMessage(UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case kMakeRemainingControls: makeRemainingControls(); return 0;
    case WM_CLOSE:
      if (handleWaitingKeys() && form_->closeRequested()) DestroyWindow(window_);
      return 0;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_ENDSESSION:
      if (wParam) form_->sessionEnding();
      return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return std::nullopt;
  }
}

// Keys typed before the close was asked for reach their fields before the
// close saves them. The queue hands out a close message (a window manager's
// close under Wine, another program's) before keyboard input that is still
// waiting in it, so a fast typist's last keys would be lost.
bool Win32Window::handleWaitingKeys() {
  if (handlingWaitingKeys_) return true;
  handlingWaitingKeys_ = true;
  MSG message;
  while (IsWindow(window_) && PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    if (preTranslateMessage(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  handlingWaitingKeys_ = false;
  return IsWindow(window_) != FALSE;
}

void Win32Window::onCommand(WPARAM wParam, LPARAM lParam) {
  if (lParam != 0) {
    const std::string_view sender = nameOf(reinterpret_cast<HWND>(lParam));
    const ControlDescription* control = findControl(sender);
    if (control != nullptr && control->kind == ControlKind::kList) {
      if (HIWORD(wParam) == LBN_DBLCLK) form_->listDoubleClicked(sender);
    } else if (HIWORD(wParam) == BN_CLICKED) {
      form_->click(sender);
    }
  } else if (HIWORD(wParam) == 0) {
    runMenuCommand(LOWORD(wParam));
  }
}

void Win32Window::onContextMenu(HWND carrier, LPARAM at) {
  // -1: from the keyboard, which has no point on the screen.
  std::optional<ScreenPoint> point;
  if (at != -1) point = ScreenPoint{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  form_->contextMenu(nameOf(carrier), point);
}

void Win32Window::onMove() {
  // A move that comes with a new size is reported with that size
  // (WM_SIZE follows): the form sees the size before the place.
  RECT inner{};
  const bool sized = !IsIconic(window_) && GetClientRect(window_, &inner) &&
                     (inner.right != client_.width || inner.bottom != client_.height);
  if (!sized) form_->placeChanged();
}

void Win32Window::onSettingChange(WPARAM wParam, const wchar_t* area) {
  // The user changed the regional settings: the decimal symbol counts
  // from the next number.
  if (area != nullptr && lstrcmpiW(area, L"intl") == 0) readDecimalSeparatorFromLocale();
  // The apps' dark or light choice, or high contrast.
  if (area == nullptr || lstrcmpiW(area, L"ImmersiveColorSet") == 0 ||
      wParam == SPI_SETHIGHCONTRAST) {
    form_->desktopLookChanged(readDesktopLook());
  }
}

void Win32Window::onSystemColoursChanged() {
  form_->desktopLookChanged(readDesktopLook());
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Win32Window::eraseBackground(HDC dc) {
  RECT area;
  GetClientRect(window_, &area);
  FillRect(dc, &area, backgroundBrush(form_->look(), ColourRole::kWindow));
}

LRESULT Win32Window::onNotify(const NMHDR& notice) {
  // The keys in the dark look: drawn here in the dark palette, as the
  // system's own button would be drawn with its colours.
  if (notice.code != NM_CUSTOMDRAW || form_->look() != WindowLook::kDark) return 0;
  const ControlDescription* key = findControl(nameOf(notice.hwndFrom));
  if (key == nullptr || key->kind != ControlKind::kButton) return 0;
  const auto& draw = reinterpret_cast<const NMCUSTOMDRAW&>(notice);
  if (draw.dwDrawStage != CDDS_PREPAINT) return CDRF_DODEFAULT;
  drawDarkKey(draw);
  return CDRF_SKIPDEFAULT;
}

LRESULT Win32Window::colourControl(UINT message, HWND control, HDC dc) {
  // A read-only edit (the result field) asks as a static control does;
  // the history list takes the input line's colours.
  const ControlDescription* described = findControl(nameOf(control));
  ColourRole role = ColourRole::kWindow;
  if (message == WM_CTLCOLORBTN) {
    role = ColourRole::kKey;
  } else if (message == WM_CTLCOLORLISTBOX) {
    role = ColourRole::kEdit;
  } else if (described != nullptr && described->kind == ControlKind::kEdit) {
    role =
        described->editStyle == EditStyle::kResultField ? ColourRole::kResult : ColourRole::kEdit;
  }
  const ColourPair colours = coloursOf(form_->look(), role);
  SetTextColor(dc, colours.text);
  SetBkColor(dc, colours.background);
  return reinterpret_cast<LRESULT>(backgroundBrush(form_->look(), role));
}

void Win32Window::onSize(int screenWidth, int screenHeight) {
  sizeReported_ = true;
  reportingSize_ = true;
  client_ = {screenWidth, screenHeight};
  form_->resized(client_);
  reportingSize_ = false;
  form_->placeChanged();
}

void Win32Window::onMinMaxInfo(MINMAXINFO& info) const {
  // The limits are client sizes; Windows wants the frame's.
  const SizeLimitValues& limits = form_->sizeLimits();
  const SIZE minimum = frameSizeFor({limits.minWidth, limits.minHeight});
  info.ptMinTrackSize.x = std::max<LONG>(info.ptMinTrackSize.x, minimum.cx);
  info.ptMinTrackSize.y = std::max<LONG>(info.ptMinTrackSize.y, minimum.cy);
  if (limits.maxWidth > 0 || limits.maxHeight > 0) {
    const SIZE maximum = frameSizeFor({limits.maxWidth, limits.maxHeight});
    if (limits.maxWidth > 0) info.ptMaxTrackSize.x = maximum.cx;
    if (limits.maxHeight > 0) info.ptMaxTrackSize.y = maximum.cy;
  }
}

bool Win32Window::onDpiScaledSize(int pixelsPerInch, SIZE& size) const {
  // The window's size follows its text height, not the density in a
  // straight line: Windows is told the size it will have, so that the
  // rectangle it then suggests is the window's own.
  size = frameFor(form_->clientSizeAt(scaleAt(pixelsPerInch).textHeight()), pixelsPerInch);
  return true;
}

void Win32Window::onDpiChanged(int pixelsPerInch, const RECT& suggested) {
  // Moved to a screen of another density: built again for it, and placed
  // where Windows suggests, in one resize. The form grows or shrinks its
  // design for the new text height; the size it asks for comes with the
  // move, and is reported here if the move does not change it.
  applyScreenDensity(pixelsPerInch);
  changingDensity_ = true;
  form_->changeScale(scale_.textHeight());
  changingDensity_ = false;
  sizeReported_ = false;
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  if (!sizeReported_) form_->resized(client_);
}

void Win32Window::onActivate(bool active) {
  // As a dialog does: the control that had the focus gets it back when the
  // window is active again (after the error box, another program).
  if (!active) {
    HWND focused = GetFocus();
    if (focused != nullptr && IsChild(window_, focused)) focusWhileInactive_ = focused;
    return;
  }
  if (IsIconic(window_)) return;
  HWND target = focusWhileInactive_ != nullptr && IsWindow(focusWhileInactive_)
                    ? focusWhileInactive_
                    : control(firstFocus());
  SetFocus(target);
}

}  // namespace tallyvon::win32
