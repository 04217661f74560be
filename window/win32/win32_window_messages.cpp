// The window's own messages turned into the form's events: keys before
// they are translated, commands of buttons and the menu, right-clicks,
// sizes and their limits, moves, the screen's scale, activation, the
// locale, close requests and the session's end.

#include <algorithm>
#include <utility>

#include "engine/decimal_separator.h"
#include "window/form/tab_order.h"
#include "window/win32/look_colours.h"
#include "window/win32/tool_tips.h"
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
  switch (message) {
    case WM_COMMAND:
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
      return 0;
    case WM_CONTEXTMENU: {
      std::optional<ScreenPoint> at;
      if (lParam != -1) at = ScreenPoint{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      form_->contextMenu(nameOf(reinterpret_cast<HWND>(wParam)), at);
      return 0;
    }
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
    case WM_MOVE: {
      // A move that comes with a new size is reported with that size
      // (WM_SIZE follows): the form sees the size before the place.
      RECT inner{};
      const bool sized = !IsIconic(window_) && GetClientRect(window_, &inner) &&
                         (inner.right != client_.width || inner.bottom != client_.height);
      if (!sized) form_->placeChanged();
      return 0;
    }
    case kGiveSize: givePendingPlace(); return 0;
    case kMakeTheRest:
      makeEveryControl();
      if (!toolTips_) {
        std::map<std::string_view, HWND, std::less<>> windows;
        for (const auto& [name, control] : controls_) windows.emplace(name, control.window);
        toolTips_ = std::make_unique<ToolTips>(window_, windows);
      }
      return 0;
    case WM_GETDPISCALEDSIZE:
      return onDpiScaledSize(LOWORD(wParam), *reinterpret_cast<SIZE*>(lParam)) ? TRUE : FALSE;
    case WM_DPICHANGED:
      onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_ACTIVATE: onActivate(LOWORD(wParam) != WA_INACTIVE); return 0;
    case WM_SETTINGCHANGE:
      // The user changed the regional settings: the decimal symbol counts
      // from the next number.
      if (lParam != 0 && lstrcmpiW(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0) {
        readDecimalSeparatorFromLocale();
      }
      // The apps' dark or light choice, or high contrast.
      if (lParam == 0 ||
          lstrcmpiW(reinterpret_cast<const wchar_t*>(lParam), L"ImmersiveColorSet") == 0 ||
          wParam == SPI_SETHIGHCONTRAST) {
        form_->desktopLookChanged(readDesktopLook());
      }
      return 0;
    case WM_SYSCOLORCHANGE:
      form_->desktopLookChanged(readDesktopLook());
      RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      return 0;
    case WM_ERASEBKGND: {
      RECT area;
      GetClientRect(window_, &area);
      FillRect(reinterpret_cast<HDC>(wParam), &area,
               backgroundBrush(form_->look(), ColourRole::kWindow));
      return 1;
    }
    case WM_NOTIFY: {
      // The keys in the dark look: drawn here in the dark palette, as the
      // system's own button would be drawn with its colours.
      auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(lParam);
      if (draw->hdr.code != NM_CUSTOMDRAW || form_->look() != WindowLook::kDark) return 0;
      const ControlDescription* key = findControl(nameOf(draw->hdr.hwndFrom));
      if (key == nullptr || key->kind != ControlKind::kButton) return 0;
      if (draw->dwDrawStage != CDDS_PREPAINT) return CDRF_DODEFAULT;
      drawDarkKey(*draw);
      return CDRF_SKIPDEFAULT;
    }
    case WM_CTLCOLORDLG:
      return reinterpret_cast<LRESULT>(backgroundBrush(form_->look(), ColourRole::kWindow));
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN: {
      // A read-only edit (the result field) asks as a static control does;
      // the history list takes the input line's colours.
      const std::string_view name = nameOf(reinterpret_cast<HWND>(lParam));
      const ControlDescription* described = findControl(name);
      ColourRole role = ColourRole::kWindow;
      if (message == WM_CTLCOLORBTN) {
        role = ColourRole::kKey;
      } else if (message == WM_CTLCOLORLISTBOX) {
        role = ColourRole::kEdit;
      } else if (described != nullptr && described->kind == ControlKind::kEdit) {
        role = described->editStyle == EditStyle::kResultField ? ColourRole::kResult
                                                               : ColourRole::kEdit;
      }
      const ColourPair colours = coloursOf(form_->look(), role);
      auto dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, colours.text);
      SetBkColor(dc, colours.background);
      return reinterpret_cast<LRESULT>(backgroundBrush(form_->look(), role));
    }
    case WM_CLOSE:
      if (form_->closeRequested()) DestroyWindow(window_);
      return 0;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_ENDSESSION:
      if (wParam) form_->sessionEnding();
      return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(window_, message, wParam, lParam);
  }
}

void Win32Window::givePendingPlace() {
  const std::optional<POINT> place = std::exchange(pendingPlace_, std::nullopt);
  const std::optional<WindowSize> size = std::exchange(pendingSize_, std::nullopt);
  if (size) {
    giveClientSize(*size, place);
  } else if (place) {
    SetWindowPos(window_, nullptr, place->x, place->y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void Win32Window::giveClientSize(WindowSize size, std::optional<POINT> place) {
  client_ = size;
  // A change of density: the size comes with Windows' move (onDpiChanged).
  if (takingScreen_) return;
  sizeReported_ = false;
  const SIZE frame = frameSizeFor({size.width, size.height});
  // One change of place and size: a window manager takes the two as one.
  SetWindowPos(window_, nullptr, place ? place->x : 0, place ? place->y : 0, frame.cx, frame.cy,
               SWP_NOZORDER | SWP_NOACTIVATE | (place ? 0 : SWP_NOMOVE));
  // Windows reports a new size at once (WM_SIZE), shown or hidden; a size
  // it did not change, or a minimised window's, is reported here.
  if (!sizeReported_ && form_) form_->resized(size);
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
  takeScreen(pixelsPerInch);
  takingScreen_ = true;
  form_->changeScale(scale_.textHeight());
  takingScreen_ = false;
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
