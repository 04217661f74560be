// The window's size and place: the sizes and places the form gives it, held
// back while a size is being reported; the start, maximised under Wine as
// Windows maximises; and where the window is, for the form to save.

#include <utility>

#include "window/win32/screen_density.h"
#include "window/win32/win32_window.h"
#include "window/win32/wine_desktop.h"

namespace tallyvon::win32 {

SIZE Win32Window::frameFor(WindowSize client, int pixelsPerInch) const {
  return frameAround({client.width, client.height},
                     static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)),
                     static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)), pixelsPerInch);
}

void Win32Window::resizeFrame() {
  client_ = scale_.toScreen(WindowSize{kFormClientWidth, kFormClientHeight});
  const SIZE frame = frameSizeFor({client_.width, client_.height});
  SetWindowPos(window_, nullptr, 0, 0, frame.cx, frame.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE Win32Window::frameSizeFor(SIZE client) const {
  // The frame the window has: Windows draws it for the window's density,
  // Wine for the one density it knows.
  RECT outer{}, inner{};
  if (!IsIconic(window_) && GetWindowRect(window_, &outer) && GetClientRect(window_, &inner)) {
    return {client.cx + (outer.right - outer.left) - inner.right,
            client.cy + (outer.bottom - outer.top) - inner.bottom};
  }
  return frameAround(client, static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)),
                     static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)), pixelsPerInch_);
}

void Win32Window::show(int showCommand) {
  maximizedByShowCommand_ = showCommand == SW_MAXIMIZE || showCommand == SW_SHOWMAXIMIZED;
  // What can be seen at once, with its parents; the rest once the window
  // is up (kMakeRemainingControls).
  for (auto& [name, control] : controls_) {
    if (form_->canBeSeen(name)) makeControl(control);
  }
  // Under Wine a window manager asked to maximise fills the screen's
  // height, and a window that asks for its height back ends the maximise,
  // upon which Wine restores it (wine_desktop.h). A start maximised is
  // therefore shown as Windows shows it: across its screen at the view's
  // height, where it counts as maximised.
  if (maximizedByShowCommand_ && underWine()) {
    maximizeAcrossUnderWine();
    showCommand = SW_SHOWNORMAL;
  }
  showInItsOwnPlace(showCommand);
  // Windows puts a window where the program asks: shown, it is in place.
  // Reported before the first drawing, as the form expects.
  form_->placedOnScreen();
  UpdateWindow(window_);
  form_->shown();
  PostMessageW(window_, kMakeRemainingControls, 0, 0);
}

void Win32Window::showInItsOwnPlace(int showCommand) {
  // Under Wine a window manager may pull a place partly off the screen
  // wholly onto it as the window is mapped (wine_desktop.h), but keeps the
  // place the window moves to afterwards: the window is mapped wholly on
  // the screen, then moved to its own place. Windows keeps the place as it
  // is.
  std::optional<POINT> ownPlace;
  const bool normalShow = showCommand != SW_HIDE && showCommand != SW_MAXIMIZE &&
                          showCommand != SW_MINIMIZE && showCommand != SW_SHOWMINIMIZED &&
                          showCommand != SW_SHOWMINNOACTIVE && showCommand != SW_FORCEMINIMIZE;
  if (normalShow && underWine()) {
    RECT frame{};
    GetWindowRect(window_, &frame);
    if (const auto inside = placeWhollyOnAScreen({frame.left, frame.top, frame.right, frame.bottom},
                                                 screenWorkAreas())) {
      ownPlace = POINT{frame.left, frame.top};
      SetWindowPos(window_, nullptr, inside->first, inside->second, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  ShowWindow(window_, showCommand);
  if (ownPlace) {
    SetWindowPos(window_, nullptr, ownPlace->x, ownPlace->y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void Win32Window::maximizeAcrossUnderWine() {
  RECT frame{}, inner{};
  POINT client{0, 0};
  GetWindowRect(window_, &frame);
  GetClientRect(window_, &inner);
  ClientToScreen(window_, &client);
  MONITORINFO screen{};
  screen.cbSize = sizeof(screen);
  GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &screen);
  const RECT& work = screen.rcWork;
  // The client area from edge to edge of the work area, the frame's sides
  // outside it, as Windows maximises.
  const LONG leftEdge = client.x - frame.left;
  const LONG rightEdge = frame.right - (client.x + inner.right);
  const RECT maximized{work.left - leftEdge, work.top, work.right + rightEdge,
                       work.top + (frame.bottom - frame.top)};
  maximizedUnderWine_ = maximized;
  SetWindowPos(window_, nullptr, maximized.left, maximized.top, maximized.right - maximized.left,
               maximized.bottom - maximized.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Win32Window::maximizedUnderWineAt(const RECT& frame) const {
  // Its width and top: the manager may pull it wholly onto the screen as
  // it is mapped, before it is moved back (show).
  return maximizedUnderWine_ && frame.top == maximizedUnderWine_->top &&
         frame.right - frame.left == maximizedUnderWine_->right - maximizedUnderWine_->left;
}

bool Win32Window::maximized() const {
  if (IsZoomed(window_)) return true;
  RECT frame{};
  return !IsIconic(window_) && GetWindowRect(window_, &frame) && maximizedUnderWineAt(frame);
}

void Win32Window::setClientSize(WindowSize size) {
  if (reportingSize_) {
    // A size given back while another is being reported: one that a
    // window manager made under Wine, which takes no new size from inside
    // its own change; so it is given once that has run its course.
    pendingSize_ = size;
    PostMessageW(window_, kGivePendingSizeAndPlace, 0, 0);
    return;
  }
  giveClientSize(size);
}

void Win32Window::moveTo(int left, int top) {
  if (reportingSize_) {
    // As a size given back: once the change being reported has run its
    // course.
    pendingPlace_ = POINT{left, top};
    PostMessageW(window_, kGivePendingSizeAndPlace, 0, 0);
    return;
  }
  SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::givePendingSizeAndPlace() {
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
  if (changingDensity_) return;
  sizeReported_ = false;
  const SIZE frame = frameSizeFor({size.width, size.height});
  // One change of place and size: a window manager takes the two as one.
  SetWindowPos(window_, nullptr, place ? place->x : 0, place ? place->y : 0, frame.cx, frame.cy,
               SWP_NOZORDER | SWP_NOACTIVATE | (place ? 0 : SWP_NOMOVE));
  // Windows reports a new size at once (WM_SIZE), shown or hidden; a size
  // it did not change, or a minimised window's, is reported here.
  if (!sizeReported_ && form_) form_->resized(size);
}

void Win32Window::takeBackMaximize() {
  // Once the maximise has run its course: taken back from inside it, the
  // window would keep the maximised size as its normal one. A minimised
  // window stays so; its maximise is taken back when it comes back.
  if (IsIconic(window_)) return;
  if (IsZoomed(window_)) {
    PostMessageW(window_, WM_SYSCOMMAND, SC_RESTORE, 0);
    return;
  }
  // A maximise in one direction that Wine passed on as a plain size: the
  // window asks for its normal place and size again, which the manager
  // takes as the end of its maximise.
  const Placement back = form_->placeToComeBackTo();
  pendingPlace_ = POINT{back.left, back.top};
  pendingSize_ = form_->withinLimits({back.width, form_->clientSize().height});
  PostMessageW(window_, kGivePendingSizeAndPlace, 0, 0);
}

WindowPlace Win32Window::windowPlace() const {
  RECT frame{};
  POINT client{0, 0};
  bool zoomed = IsZoomed(window_) != FALSE;
  if (IsIconic(window_)) {
    // A minimised window tells the place it comes back to, maximised or
    // not.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    GetWindowPlacement(window_, &placement);
    frame = placement.rcNormalPosition;
    zoomed = (placement.flags & WPF_RESTORETOMAXIMIZED) != 0;
    RECT edges{0, 0, 0, 0};
    AdjustWindowRectEx(&edges, static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)));
    client = {frame.left - edges.left, frame.top - edges.top};
  } else {
    GetWindowRect(window_, &frame);
    ClientToScreen(window_, &client);
  }
  // Maximised under Wine across the screen at the view's height (show).
  const bool maximizedUnderWine = maximizedUnderWineAt(frame);
  if (maximizedUnderWine) zoomed = true;
  WindowPlace place{client.x,
                    client.y,
                    frame.left,
                    frame.top,
                    frame.right - frame.left,
                    frame.bottom - frame.top,
                    {zoomed, zoomed}};
  if (!zoomed && !IsIconic(window_) && underWine()) {
    // A maximise in one direction alone shows only in the size that the
    // window manager gave.
    RECT inner{};
    GetClientRect(window_, &inner);
    place.states = maximizeShownBy(
        {client.x, client.y, client.x + inner.right, client.y + inner.bottom}, screenWorkAreas());
  }
  // Under Wine the start's maximise is that one alone; a later maximise
  // by the manager is taken back.
  place.maximizeAskedFor =
      maximizedByShowCommand_ && (maximizedUnderWine_ ? maximizedUnderWine : zoomed);
  return place;
}

std::vector<ScreenRect> screenWorkAreas() {
  std::vector<ScreenRect> areas;
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR monitor, HDC, LPRECT, LPARAM found) -> BOOL {
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        if (GetMonitorInfoW(monitor, &info)) {
          const RECT& work = info.rcWork;
          reinterpret_cast<std::vector<ScreenRect>*>(found)->push_back(
              {work.left, work.top, work.right, work.bottom});
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&areas));
  return areas;
}

}  // namespace tallyvon::win32
