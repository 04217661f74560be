// What the controls report to the form: characters, the copy key, a
// double-click and the loss of the focus in the edit fields; presses of the
// mouse, by the form's rule of which give the focus; and what a screen
// reader asks of any of them.

#include <algorithm>

#include "window/win32/accessible_names.h"
#include "window/win32/edit_text.h"
#include "window/win32/win32_window.h"

namespace tallyvon::win32 {

namespace {

std::optional<PressedButton> pressedButtonOf(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN: return PressedButton::kLeft;
    case WM_RBUTTONDOWN: return PressedButton::kRight;
    case WM_MBUTTONDOWN: return PressedButton::kMiddle;
    default: return std::nullopt;
  }
}

}  // namespace

LRESULT CALLBACK Win32Window::controlProcedure(HWND control, UINT message, WPARAM wParam,
                                               LPARAM lParam, UINT_PTR, DWORD_PTR window) {
  return reinterpret_cast<Win32Window*>(window)->handleControlMessage(control, message, wParam,
                                                                      lParam);
}

LRESULT Win32Window::handleControlMessage(HWND control, UINT message, WPARAM wParam,
                                          LPARAM lParam) {
  const std::string_view name = nameOf(control);
  if (message == WM_GETOBJECT) {
    // The window's own UI Automation element, which raises the
    // notifications (uia_announcer.h).
    if (control == window_ && announcer_) {
      if (const std::optional<LRESULT> answer = announcer_->answerGetObject(wParam, lParam)) {
        return *answer;
      }
    }
    if (LRESULT answer = answerScreenReader(control, name, wParam, lParam)) return answer;
    return DefSubclassProc(control, message, wParam, lParam);
  }
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(control, &Win32Window::controlProcedure, 1);
    return DefSubclassProc(control, message, wParam, lParam);
  }
  if (!form_ || control == window_) return DefSubclassProc(control, message, wParam, lParam);
  if (const std::optional<PressedButton> button = pressedButtonOf(message)) {
    // A right-click on a field gives it the focus before its menu opens;
    // Windows' own controls take it on the left button only.
    if (TForm1::pressMovesFocus(name, *button) && GetFocus() != control) SetFocus(control);
  }
  if (fieldRoleOf(name)) return handleEditMessage(control, message, wParam, lParam);
  return DefSubclassProc(control, message, wParam, lParam);
}

LRESULT Win32Window::handleEditMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  const std::string_view name = nameOf(edit);
  switch (message) {
    case WM_CHAR: {
      const auto character = static_cast<wchar_t>(wParam);
      form_->typed(name, character);
      // A single-line edit has no use for the character of Ctrl+A (its key
      // selected the text) or a line end but a beep.
      if (character == 1 || character == L'\r' || character == L'\n') return 0;
      break;
    }
    case WM_KEYDOWN: {
      switch (fieldKeyOf(static_cast<int>(wParam), heldModifiers())) {
        case FieldKey::kCopy: {
          DWORD start = 0, end = 0;
          SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                       reinterpret_cast<LPARAM>(&end));
          if (form_->copyKey(name, start != end)) return 0;
          break;
        }
        case FieldKey::kSelectAll: SendMessageW(edit, EM_SETSEL, 0, -1); return 0;
        case FieldKey::kNone: break;
      }
      break;
    }
    case WM_LBUTTONDBLCLK: {
      const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
      const LRESULT at = SendMessageW(edit, EM_CHARFROMPOS, 0, lParam);
      form_->doubleClicked(name, LOWORD(at));
      return result;
    }
    case WM_KILLFOCUS: {
      const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
      const auto next = reinterpret_cast<HWND>(wParam);
      form_->focusLost(name, next != nullptr && IsChild(window_, next)
                                 ? FocusLoss::kToAnotherControl
                                 : FocusLoss::kWindowDeactivated);
      return result;
    }
    default: break;
  }
  return DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace tallyvon::win32
