// What the form asks of the window, done with Win32, in one place: texts,
// visibility, tab stops, places in screen pixels, focus, the window's size
// and place, stay-on-top, the menu's check marks, the error box, the
// clipboard, the memory texts' code page and the close.

#include <algorithm>

#include "common/utf16_windows.h"
#include "window/win32/edit_text.h"
#include "window/win32/error_box.h"
#include "window/win32/look_colours.h"
#include "window/win32/memory_text_windows.h"
#include "window/win32/win32_window.h"
#include "window/win32/wine_desktop.h"

namespace tallyvon::win32 {

class Win32FormHost final : public FormHost {
 public:
  explicit Win32FormHost(Win32Window& window) : window_(window) {}

  int textHeight() const override { return window_.scale_.textHeight(); }

  std::u16string fieldText(std::string_view edit) const override {
    HWND field = window_.madeControl(edit);
    return field != nullptr ? win32::fieldText(field) : record(edit).text;
  }

  void setFieldText(std::string_view edit, std::u16string_view text) override {
    HWND field = window_.madeControl(edit);
    if (field == nullptr) {
      record(edit).text = text;
      return;
    }
    // The same text again keeps the caret, the selection and undo.
    if (win32::fieldText(field) != text) win32::setFieldText(field, std::u16string(text));
  }

  void selectText(std::string_view edit, TextRange range) override {
    HWND field = window_.madeControl(edit);
    if (field == nullptr) return;  // a new field shows its text from the start
    SendMessageW(field, EM_SETSEL, range.start, range.end);
    SendMessageW(field, EM_SCROLLCARET, 0, 0);
  }

  void setTypingLimit(std::string_view edit, int characters) override {
    // A limit on typing only: EM_SETLIMITTEXT never cuts the text it has.
    SendMessageW(window_.control(edit), EM_SETLIMITTEXT, static_cast<WPARAM>(characters), 0);
  }

  void typeText(std::string_view edit, std::u16string_view text) override {
    HWND field = window_.control(edit);
    if ((GetWindowLongPtrW(field, GWL_STYLE) & ES_READONLY) != 0) return;
    const std::wstring typed(text.begin(), text.end());
    // As typed: the selection replaced, a step of undo, within the limit.
    SendMessageW(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(typed.c_str()));
  }

  // A list is made when it is first needed on the screen, or given rows.
  void setListRows(std::string_view name, const std::vector<std::u16string>& rows) override {
    HWND list = rows.empty() ? window_.madeControl(name) : window_.control(name);
    if (list == nullptr) return;
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    std::size_t units = 0;
    for (const std::u16string& row : rows) units += row.size() + 1;
    SendMessageW(list, LB_INITSTORAGE, rows.size(), units * sizeof(wchar_t));
    for (const std::u16string& row : rows) {
      const std::wstring text(row.begin(), row.end());
      SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
  }

  void insertListRow(std::string_view name, int index, std::u16string_view text) override {
    const std::wstring row(text.begin(), text.end());
    SendMessageW(window_.control(name), LB_INSERTSTRING, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(row.c_str()));
  }

  void removeListRow(std::string_view name, int index) override {
    SendMessageW(window_.control(name), LB_DELETESTRING, static_cast<WPARAM>(index), 0);
  }

  int listSelection(std::string_view name) const override {
    HWND list = window_.madeControl(name);
    if (list == nullptr) return -1;
    const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
    return selected == LB_ERR ? -1 : static_cast<int>(selected);
  }

  void selectListRow(std::string_view name, int index) override {
    // Windows scrolls the list to show the row it selects.
    HWND list = index < 0 ? window_.madeControl(name) : window_.control(name);
    if (list != nullptr) SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }

  void setShown(std::string_view name, bool shown) override {
    record(name).shown = shown;
    HWND control = window_.madeControl(name);
    if (control == nullptr) return;
    if (!shown) {
      // Windows would hand the focus of a hidden control to its parent
      // panel; the form gives it to a control of its choice instead.
      HWND focused = GetFocus();
      if (focused == control || IsChild(control, focused)) SetFocus(window_.window_);
      HWND& later = window_.focusWhileInactive_;
      if (later == control || IsChild(control, later)) later = nullptr;
    }
    ShowWindow(control, shown ? SW_SHOWNA : SW_HIDE);
  }

  void setTabStop(std::string_view name, bool on) override {
    record(name).tabStop = on;
    HWND control = window_.madeControl(name);
    if (control == nullptr) return;
    const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
    const LONG_PTR wanted = on ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
    if (wanted != style) SetWindowLongPtrW(control, GWL_STYLE, wanted);
  }

  void setBounds(std::string_view name, const Bounds& bounds) override {
    window_.placeControl(record(name), bounds);
  }

  std::string_view focusedControl() const override {
    // An inactive window's focus is the control that gets it back.
    HWND focused = GetActiveWindow() == window_.window_ ? GetFocus() : window_.focusWhileInactive_;
    const std::string_view name = window_.nameOf(focused);
    return name == kFormName ? std::string_view{} : name;
  }

  void setFocus(std::string_view name) override {
    HWND target = window_.control(name);
    // An inactive window gets its focus back when it is activated.
    if (GetActiveWindow() == window_.window_ || !IsWindowVisible(window_.window_)) {
      SetFocus(target);
    } else {
      window_.focusWhileInactive_ = target;
    }
  }

  void setClientSize(WindowSize size) override {
    if (window_.reportingSize_) {
      // A size given back while another is being reported: one that a
      // window manager made under Wine, which takes no new size from inside
      // its own change; so it is given once that has run its course.
      window_.pendingSize_ = size;
      PostMessageW(window_.window_, Win32Window::kGiveSize, 0, 0);
      return;
    }
    window_.giveClientSize(size);
  }

  void applySizeLimits(const SizeLimitValues&, WindowSize size) override {
    // Windows asks for the limits when it sizes the window
    // (WM_GETMINMAXINFO) and reads them from the form then; only the size
    // is to be taken.
    if (size != window_.client_) setClientSize(size);
  }

  void moveTo(int left, int top) override {
    if (window_.reportingSize_) {
      // As a size given back: once the change being reported has run its
      // course.
      window_.pendingPlace_ = POINT{left, top};
      PostMessageW(window_.window_, Win32Window::kGiveSize, 0, 0);
      return;
    }
    SetWindowPos(window_.window_, nullptr, left, top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  WindowPlace windowPlace() const override {
    HWND window = window_.window_;
    RECT frame{};
    POINT client{0, 0};
    bool zoomed = IsZoomed(window) != FALSE;
    if (IsIconic(window)) {
      // A minimised window tells the place it comes back to, maximised or
      // not.
      WINDOWPLACEMENT placement{};
      placement.length = sizeof(placement);
      GetWindowPlacement(window, &placement);
      frame = placement.rcNormalPosition;
      zoomed = (placement.flags & WPF_RESTORETOMAXIMIZED) != 0;
      RECT edges{0, 0, 0, 0};
      AdjustWindowRectEx(&edges, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
      client = {frame.left - edges.left, frame.top - edges.top};
    } else {
      GetWindowRect(window, &frame);
      ClientToScreen(window, &client);
    }
    // Maximised under Wine across the screen at the view's height (show).
    const bool maximizedUnderWine = window_.maximizedUnderWineAt(frame);
    if (maximizedUnderWine) zoomed = true;
    WindowPlace place{client.x,
                      client.y,
                      frame.left,
                      frame.top,
                      frame.right - frame.left,
                      frame.bottom - frame.top,
                      {zoomed, zoomed}};
    if (!zoomed && !IsIconic(window) && underWine()) {
      // A maximise in one direction alone shows only in the size that the
      // window manager gave.
      RECT inner{};
      GetClientRect(window, &inner);
      place.states = maximizeShownBy(
          {client.x, client.y, client.x + inner.right, client.y + inner.bottom}, workAreas());
    }
    // Under Wine the start's maximise is that one alone; a later maximise
    // by the manager is taken back.
    place.maximizeAskedFor = window_.maximizedByShowCommand_ &&
                             (window_.maximizedUnderWine_ ? maximizedUnderWine : zoomed);
    return place;
  }

  std::vector<ScreenRect> workAreas() const override {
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

  void takeBackMaximize(ManagerStates) override {
    // Once the maximise has run its course: taken back from inside it, the
    // window would keep the maximised size as its normal one. A minimised
    // window stays so; its maximise is taken back when it comes back.
    HWND window = window_.window_;
    if (IsIconic(window)) return;
    if (IsZoomed(window)) {
      PostMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
      return;
    }
    // A maximise in one direction that Wine passed on as a plain size: the
    // window asks for its normal place and size again, which the manager
    // takes as the end of its maximise.
    const Placement back = window_.form_->placeToComeBackTo();
    window_.pendingPlace_ = POINT{back.left, back.top};
    window_.pendingSize_ =
        window_.form_->withinLimits({back.width, window_.form_->clientSize().height});
    PostMessageW(window, Win32Window::kGiveSize, 0, 0);
  }

  void setStayOnTop(bool on) override {
    SetWindowPos(window_.window_, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }

  void setMenuChecked(std::string_view item, bool on) override {
    CheckMenuItem(window_.menu_, window_.menuCommand(item),
                  MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
  }

  void openPopupMenu(std::string_view carrier, std::optional<ScreenPoint> at) override {
    POINT point{at ? at->x : 0, at ? at->y : 0};
    // From the keyboard's menu key: at the top left corner of the carrier.
    if (!at) ClientToScreen(window_.control(carrier), &point);
    TrackPopupMenuEx(window_.menu_, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, point.x,
                     point.y, window_.window_, nullptr);
  }

  ErrorBoxMetrics errorBoxMetrics() const override {
    return measureErrorBox(window_.window_, window_.pixelsPerInch_, window_.scale_);
  }

  void showErrorBox(const ErrorBox& box) override {
    win32::showErrorBox(box, window_.window_, window_.pixelsPerInch_, window_.scale_);
  }

  void copyToClipboard(std::u16string_view text) override {
    if (!OpenClipboard(window_.window_)) return;
    EmptyClipboard();
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
      auto* units = static_cast<wchar_t*>(GlobalLock(memory));
      std::copy(text.begin(), text.end(), units);
      units[text.size()] = L'\0';
      GlobalUnlock(memory);
      if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
    }
    CloseClipboard();
  }

  // Windows' programs read a text's lines by CR LF.
  std::u16string_view clipboardLineBreak() const override { return u"\r\n"; }

  std::string applicationTitle() const override {
    return windows::toUtf8(win32::applicationTitle());
  }

  AnsiCharacterDecoder ansiDecoder() const override { return decodeAnsiCharacter; }

  void closeWindow() override { DestroyWindow(window_.window_); }

  // A UI Automation notification, or the result field's value change
  // (uia_announcer.h). What was told, and how, is kept for the tests.
  void announce(std::u16string_view text) override {
    window_.announcements_.emplace_back(text);
    window_.announcementWays_.push_back(
        window_.announcer_->announce(text, window_.madeControl(controls::kResultField)));
  }

  void applyLook(WindowLook look) override {
    setDarkTitleBar(window_.window_, look == WindowLook::kDark);
    RedrawWindow(window_.window_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
  }

 private:
  Win32Window::Control& record(std::string_view name) const { return window_.controls_.at(name); }

  Win32Window& window_;
};

std::unique_ptr<FormHost> Win32Window::makeHost(Win32Window& window) {
  return std::make_unique<Win32FormHost>(window);
}

}  // namespace tallyvon::win32
