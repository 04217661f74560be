// Keys, focus and right-clicks on the window's controls: menu shortcuts
// inside the controls that carry the popup menu, Enter and arrows on
// buttons, Tab along the tab order, and the popup menu.

#include <algorithm>
#include <optional>
#include <vector>

#include "window/form/edit_field_rules.h"
#include "window/form/key_routing.h"
#include "window/form/tab_order.h"
#include "window/win32/edit_text.h"
#include "window/win32/tform1.h"
#include "window/win32/windows_headers.h"

namespace tallyvon::win32 {

namespace {

// The high bit tells whether the key is down, the low bit only its toggle state. GetKeyState
// answers as of the message being handled, so a modifier let go after a queued key press still
// counts for it.
bool held(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

}  // namespace

// True means the key has been used here; false leaves the message untouched for normal handling.
bool TForm1::preTranslateMessage(const MSG& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
  // Keys meant for another top-level window, such as a message box, are left alone.
  if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
  const int key = static_cast<int>(message.wParam);
  const KeyModifiers modifiers{held(VK_SHIFT), held(VK_CONTROL), held(VK_MENU)};
  const std::string_view focused = nameOf(GetFocus());
  const KeyDecision decision = routeKey(key, modifiers, focusContextOf(focused));
  switch (decision.route) {
    case KeyRoute::kMenuShortcut: clickMenuItem(decision.menuItem); return true;
    case KeyRoute::kPressButton: clickControl(focused); return true;
    case KeyRoute::kFocusNextSibling:
    case KeyRoute::kFocusPreviousSibling:
      moveFocusToSibling(focused, decision.route == KeyRoute::kFocusNextSibling);
      return true;
    case KeyRoute::kPassOn: break;
  }
  // Reached only when routeKey passed the key on, so a route given to Tab there would win. Shift
  // turns the direction round.
  if (key == VK_TAB && !modifiers.ctrl && !modifiers.alt) {
    moveFocusAlongTabOrder(!modifiers.shift);
    return true;
  }
  return false;
}

bool TForm1::canBeSeen(std::string_view name) const {
  const auto found = controls_.find(name);
  if (found == controls_.end()) return false;
  // Shown within the window (the window itself may still be hidden).
  for (HWND window = found->second.window; window != window_; window = GetParent(window)) {
    // The walk up the parents ended without meeting window_, so the control does not belong to
    // this window.
    if (window == nullptr) return false;
    if ((GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) == 0) return false;
  }
  if (!IsWindowEnabled(found->second.window)) return false;
  // A control can carry the visible style and still lie outside the client area, where the user
  // cannot see it.
  return liesInClientArea(clientBounds(name), client_.width, client_.height);
}

void TForm1::focusByKeyboard(std::string_view name) {
  HWND target = controls_.at(name).window;
  SetFocus(target);
  // A framed edit entered by the keyboard has its whole text selected.
  const ControlDescription* description = controls_.at(name).description;
  if (description->kind == ControlKind::kEdit && description->editStyle == EditStyle::kFramed) {
    SendMessageW(target, EM_SETSEL, 0, -1);
  }
}

void TForm1::moveFocusToSibling(std::string_view from, bool forward) {
  const ControlDescription* description = findControl(from);
  if (description == nullptr) return;
  std::vector<Sibling> siblings;
  for (std::string_view name : childrenInTabOrder(description->parent)) {
    const ControlKind kind = controls_.at(name).description->kind;
    // Children that cannot take the focus stay in the list with a false flag, so arrowTarget gets
    // the full order, including the place of the control it starts from.
    siblings.push_back(
        {name, canBeSeen(name) && (kind == ControlKind::kEdit || kind == ControlKind::kButton)});
  }
  if (auto target = arrowTarget(siblings, from, forward)) focusByKeyboard(*target);
}

void TForm1::moveFocusAlongTabOrder(bool forward) {
  std::vector<FocusCandidate> chain;
  for (std::string_view name : focusChain()) {
    // Read from the live window style, because setTabStop changes that bit at run time.
    const bool tabStop =
        (GetWindowLongPtrW(controls_.at(name).window, GWL_STYLE) & WS_TABSTOP) != 0;
    chain.push_back({name, tabStop, canBeSeen(name)});
  }
  if (auto target = tabTarget(chain, nameOf(GetFocus()), forward)) focusByKeyboard(*target);
}

void TForm1::keepFocusInSight() {
  const std::string_view focused = nameOf(GetFocus());
  const bool isControl = controls_.contains(focused);
  // A focus that is on none of the controls is passed as an empty name, never as the name of
  // something controls_ does not hold.
  const std::string_view target = focusAfterViewSwitch(isControl ? focused : std::string_view{},
                                                       isControl && canBeSeen(focused));
  if (target == focused) return;
  // An inactive window gets its focus back when it is activated (WM_ACTIVATE).
  if (GetActiveWindow() == window_) {
    SetFocus(controls_.at(target).window);
  } else {
    // handleMessage reads this handle on the next activation and falls back to firstFocus if the
    // window no longer exists.
    focusWhileInactive_ = controls_.at(target).window;
  }
}

void TForm1::openPopupMenu(HWND clicked, LPARAM at) {
  const ContextMenuDecision decision = contextMenuFor(nameOf(clicked));
  if (decision.menu != ContextMenu::kPopupMenu) return;
  // These are screen coordinates and can be negative on a monitor left of or above the primary
  // one. The macros keep the sign, where LOWORD would turn -8 into 65528.
  POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  // From the keyboard's menu key: at the top left corner of the control
  // that carries the menu.
  if (at == -1) {
    point = {0, 0};
    ClientToScreen(controls_.at(decision.carrier).window, &point);
  }
  // Without TPM_RETURNCMD the chosen item arrives at window_ as a WM_COMMAND with lParam 0, which
  // handleMessage gives to runMenuCommand.
  TrackPopupMenuEx(pop1, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, point.x, point.y, window_,
                   nullptr);
}

// The edit fields: the character event of e1 and l1, and the rules of
// window/form/edit_field_rules.h for the mouse, the copy key and the focus.

LRESULT CALLBACK TForm1::editProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR form) {
  // The reference data registered with the subclass must be the TForm1 pointer, and the form must
  // outlive the edit's subclass.
  return reinterpret_cast<TForm1*>(form)->handleEditMessage(edit, message, wParam, lParam);
}

LRESULT TForm1::handleEditMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  const std::string_view name = nameOf(edit);
  const std::optional<FieldRole> role = fieldRoleOf(name);
  switch (message) {
    case WM_CHAR: {
      auto character = static_cast<wchar_t>(wParam);
      // The handler runs before the tests below, so it also sees Ctrl+A and line ends, which the
      // edit itself never receives.
      if (const KeyPressHandler handler = controls_.at(name).keyPress) {
        (this->*handler)(edit, character);
      }
      // Ctrl+A selects the whole text, as in every other field.
      if (character == 1) {
        SendMessageW(edit, EM_SETSEL, 0, -1);
        return 0;
      }
      // A single-line edit has no use for a line end but a beep.
      if (character == L'\r' || character == L'\n') return 0;
      // The edit gets the character as it stands after the handler, not as it was typed.
      wParam = character;
      break;
    }
    case WM_KEYDOWN: {
      const bool ctrl = held(VK_CONTROL);
      // Ctrl+C or Ctrl+Insert. Alt is excluded because AltGr reports itself as Ctrl+Alt, and Shift
      // because Shift+Insert means paste.
      const bool copyKey =
          ctrl && !held(VK_MENU) && (wParam == 'C' || (wParam == VK_INSERT && !held(VK_SHIFT)));
      if (copyKey && role) {
        DWORD start = 0, end = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        switch (copyKeyAction(*role, start != end, GetWindowTextLengthW(edit) == 0)) {
          case CopyKeyAction::kSelection: break;
          case CopyKeyAction::kNothing: return 0;
          case CopyKeyAction::kWholeText:
            // WM_COPY takes only the selection, so the whole text is selected for the copy and the
            // former selection is put back afterwards.
            SendMessageW(edit, EM_SETSEL, 0, -1);
            SendMessageW(edit, WM_COPY, 0, 0);
            SendMessageW(edit, EM_SETSEL, start, end);
            return 0;
        }
      }
      break;
    }
    case WM_LBUTTONDBLCLK: {
      // The edit's own double-click handling comes first, as it selects a word by its own rule;
      // run later, it would overwrite the range set below.
      const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
      const LRESULT at = SendMessageW(edit, EM_CHARFROMPOS, 0, lParam);
      const std::u16string text = fieldText(edit);
      // The low word is the character index. A point outside the edit gives -1, whose low word is
      // 65535; with a text of 5 characters the minimum brings that down to 5, the end of the text.
      const TextRange range =
          doubleClickSelection(text, std::min<std::size_t>(LOWORD(at), text.size()));
      SendMessageW(edit, EM_SETSEL, range.start, range.end);
      return result;
    }
    case WM_KILLFOCUS: {
      const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
      // The window that gains the focus, or null. Null and windows outside this form both count as
      // deactivation.
      const auto next = reinterpret_cast<HWND>(wParam);
      const FocusLoss loss = next != nullptr && IsChild(window_, next)
                                 ? FocusLoss::kToAnotherControl
                                 : FocusLoss::kWindowDeactivated;
      if (role && showsStartAfterFocusLoss(*role, loss)) {
        SendMessageW(edit, EM_SETSEL, 0, 0);
        // EM_SETSEL moves the caret without scrolling, so a long text would otherwise keep showing
        // its end.
        SendMessageW(edit, EM_SCROLLCARET, 0, 0);
      }
      return result;
    }
    // The subclass must come off before the edit is gone. The identifier 1 has to match the one it
    // was installed with, and the message still goes on to the default handling.
    case WM_NCDESTROY: RemoveWindowSubclass(edit, &TForm1::editProcedure, 1); break;
    default: break;
  }
  return DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace tallyvon::win32
