// The window's own messages: creating (settings load, then the saved views),
// closing (settings save), the end of the session, sizing (size limits and
// the proportional layout), the screen's scale, activation and the locale.

#include <algorithm>

#include "engine/decimal_separator.h"
#include "win32/memory_text_windows.h"
#include "window/form/form_settings.h"
#include "window/form/tab_order.h"
#include "window/win32/edit_text.h"
#include "window/win32/handler_edge.h"
#include "window/win32/tform1.h"
#include "window/win32/windows_headers.h"

namespace tallyvon::win32 {

LRESULT CALLBACK TForm1::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return form->handleMessage(message, wParam, lParam);
}

LRESULT TForm1::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (lParam != 0) {
        if (HIWORD(wParam) == BN_CLICKED) clickControl(nameOf(reinterpret_cast<HWND>(lParam)));
      } else if (HIWORD(wParam) == 0) {
        runMenuCommand(LOWORD(wParam));
      }
      return 0;
    case WM_CONTEXTMENU: openPopupMenu(reinterpret_cast<HWND>(wParam), lParam); return 0;
    case WM_GETMINMAXINFO: {
      // The limits are client sizes; Windows wants the frame's.
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      const SizeLimitValues& limits = sizeLimits_.values();
      const SIZE minimum =
          frameSizeFor({scale_.toScreen(limits.minWidth), scale_.toScreen(limits.minHeight)});
      info->ptMinTrackSize.x = std::max<LONG>(info->ptMinTrackSize.x, minimum.cx);
      info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, minimum.cy);
      if (limits.maxWidth > 0 || limits.maxHeight > 0) {
        const SIZE maximum =
            frameSizeFor({scale_.toScreen(limits.maxWidth), scale_.toScreen(limits.maxHeight)});
        if (limits.maxWidth > 0) info->ptMaxTrackSize.x = maximum.cx;
        if (limits.maxHeight > 0) info->ptMaxTrackSize.y = maximum.cy;
      }
      return 0;
    }
    case WM_WINDOWPOSCHANGING: {
      // Windows keeps a dragged frame within the limits it asked for; a
      // window manager under Wine may not (a maximise from its own menu,
      // though the window has no maximise box), so every size the window
      // is given is brought within them here.
      auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
      if ((position->flags & SWP_NOSIZE) == 0 && !IsIconic(window_) && built_) {
        const SIZE border = frameSizeFor({0, 0});
        const WindowSize asked{scale_.toDesign(position->cx - border.cx),
                               scale_.toDesign(position->cy - border.cy)};
        const WindowSize allowed = sizeLimits_.clamp(asked);
        if (allowed.width != asked.width) {
          position->cx = scale_.toScreen(allowed.width) + border.cx;
        }
        if (allowed.height != asked.height) {
          position->cy = scale_.toScreen(allowed.height) + border.cy;
        }
      }
      return DefWindowProcW(window_, message, wParam, lParam);
    }
    case WM_SIZE:
      // A minimised window keeps its size for the save and the layout.
      if (built_ && wParam != SIZE_MINIMIZED) clientResized(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_DPICHANGED: {
      // Moved to a screen of another scale: built again for it, where
      // Windows suggests.
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      takeScreen(HIWORD(wParam));
      return 0;
    }
    case WM_ACTIVATE:
      // As a dialog does: the control that had the focus gets it back when
      // the window is active again (after the error box, another program).
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focused = GetFocus();
        if (focused != nullptr && IsChild(window_, focused)) focusWhileInactive_ = focused;
      } else if (!IsIconic(window_)) {
        HWND target = focusWhileInactive_ != nullptr && IsWindow(focusWhileInactive_)
                          ? focusWhileInactive_
                          : controls_.at(firstFocus()).window;
        SetFocus(target);
      }
      return 0;
    case WM_SETTINGCHANGE:
      // The user changed the regional settings: the decimal symbol counts
      // from the next number.
      if (lParam != 0 && lstrcmpiW(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0) {
        readDecimalSeparatorFromLocale();
      }
      return 0;
    case WM_CLOSE: close(); return 0;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_ENDSESSION:
      if (wParam) endSession();
      return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(window_, message, wParam, lParam);
  }
}

void TForm1::close() {
  if (closing_) return;
  if (closeAction(endingSession_) == CloseAction::kSaveThenClose) {
    // A failed save keeps the window open; a later close tries again.
    closing_ = true;
    const bool saved = runAtHandlerEdge([this] { FormClose(window_); });
    closing_ = false;
    if (!saved) return;
  }
  DestroyWindow(window_);
}

void TForm1::endSession() {
  // The session ends: the window goes without saving, so the file keeps
  // what it had.
  endingSession_ = true;
  close();
}

void TForm1::Close2Click(HWND) { close(); }

void TForm1::FormCreate(HWND) { loadWindowSettings(*this, sizeLimits_, settingsPath_); }

void TForm1::FormClose(HWND) { saveWindowSettings(*this, settingsPath_); }

void TForm1::FormResize(HWND) { applyLayout(resizeLayout(layoutInputsOf(*this))); }

void TForm1::reportResize() {
  runAtHandlerEdge([this] { FormResize(window_); });
}

WindowSettings TForm1::currentSettings() const {
  WindowSettings values;
  // The outer frame's place; a minimised or maximised window's normal one.
  RECT frame{};
  values.width = client_.width;
  if (IsIconic(window_) || IsZoomed(window_)) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    GetWindowPlacement(window_, &placement);
    frame = placement.rcNormalPosition;
    // A maximised window, minimised since or not, holds the maximised
    // width; the normal frame tells the width it goes back to.
    const int normalWidth = (frame.right - frame.left) - frameSizeFor({0, 0}).cx;
    if (scale_.toScreen(values.width) != normalWidth) values.width = scale_.toDesign(normalWidth);
  } else {
    GetWindowRect(window_, &frame);
  }
  values.left = frame.left;
  values.top = frame.top;
  values.onTop = isChecked(ViewOption::kStayOnTop);
  values.onKey = isChecked(ViewOption::kKeypad);
  values.onMem = isChecked(ViewOption::kMemory);
  HWND const slots[] = {s1, s2, s3};
  for (int slot = 0; slot < kMemorySlots; ++slot) {
    values.memory[slot] = memoryTextFromWindow(memoryBytes_[slot], fieldText(slots[slot]));
  }
  return values;
}

void TForm1::moveTo(int left, int top) {
  SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm1::setMemoryText(int slot, const std::string& bytes) {
  HWND const slots[] = {s1, s2, s3};
  memoryBytes_[slot] = bytes;
  writeField(slots[slot], memoryTextForWindow(bytes));
}

}  // namespace tallyvon::win32
