// What the form asks of the window, in one place: the fields' selections
// and typing, the lists' rows, stay-on-top, the menu's check marks, the
// error box, the clipboard, the memory texts' code page and the close, done
// here with Win32; the controls' texts, visibility, tab stops, places and
// focus, and the window's size and place, done by the window, whose state
// they change (controls not made yet, the focus of an inactive window, a
// size held back while one is reported, a start maximised under Wine).

#include <algorithm>

#include "common/utf16_windows.h"
#include "window/win32/error_box.h"
#include "window/win32/look_colours.h"
#include "window/win32/memory_text_windows.h"
#include "window/win32/win32_window.h"

namespace tallyvon::win32 {

class Win32FormHost final : public FormHost {
 public:
  explicit Win32FormHost(Win32Window& window) : window_(window) {}

  int textHeight() const override { return window_.scale().textHeight(); }

  std::u16string fieldText(std::string_view edit) const override { return window_.fieldText(edit); }

  void setFieldText(std::string_view edit, std::u16string_view text) override {
    window_.setFieldText(edit, text);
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

  void setShown(std::string_view name, bool shown) override { window_.showControl(name, shown); }

  void setTabStop(std::string_view name, bool on) override { window_.setTabStop(name, on); }

  void setBounds(std::string_view name, const Bounds& bounds) override {
    window_.placeControl(name, bounds);
  }

  std::string_view focusedControl() const override { return window_.focusedControl(); }

  void setFocus(std::string_view name) override { window_.focusControl(name); }

  void setClientSize(WindowSize size) override { window_.setClientSize(size); }

  void applySizeLimits(const SizeLimitValues&, WindowSize size) override {
    // Windows asks for the limits when it sizes the window
    // (WM_GETMINMAXINFO) and reads them from the form then; only the size
    // is to be taken.
    if (size != window_.clientSize()) window_.setClientSize(size);
  }

  void moveTo(int left, int top) override { window_.moveTo(left, top); }

  WindowPlace windowPlace() const override { return window_.windowPlace(); }

  std::vector<ScreenRect> workAreas() const override { return screenWorkAreas(); }

  void takeBackMaximize(ManagerStates) override { window_.takeBackMaximize(); }

  void setStayOnTop(bool on) override {
    SetWindowPos(window_.handle(), on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }

  void setMenuChecked(std::string_view item, bool on) override {
    CheckMenuItem(window_.popupMenu(), window_.menuCommand(item),
                  MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
  }

  void openPopupMenu(std::string_view carrier, std::optional<ScreenPoint> at) override {
    POINT point{at ? at->x : 0, at ? at->y : 0};
    // From the keyboard's menu key: at the top left corner of the carrier.
    if (!at) ClientToScreen(window_.control(carrier), &point);
    TrackPopupMenuEx(window_.popupMenu(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, point.x,
                     point.y, window_.handle(), nullptr);
  }

  ErrorBoxMetrics errorBoxMetrics() const override {
    return measureErrorBox(window_.handle(), window_.pixelsPerInch(), window_.scale());
  }

  void showErrorBox(const ErrorBox& box) override {
    win32::showErrorBox(box, window_.handle(), window_.pixelsPerInch(), window_.scale());
  }

  void copyToClipboard(std::u16string_view text) override {
    if (!OpenClipboard(window_.handle())) return;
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

  void closeWindow() override { DestroyWindow(window_.handle()); }

  // What was told, and how, is kept for the tests.
  void announce(std::u16string_view text) override { window_.announce(text); }

  void applyLook(WindowLook look) override {
    // A title bar is light until it is made dark: a light start asks
    // nothing of the desktop window manager, nor loads its library.
    const bool dark = look == WindowLook::kDark;
    if (dark != darkTitleBar_) setDarkTitleBar(window_.handle(), dark);
    darkTitleBar_ = dark;
    RedrawWindow(window_.handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
  }

 private:
  Win32Window& window_;
  bool darkTitleBar_ = false;
};

std::unique_ptr<FormHost> Win32Window::makeHost(Win32Window& window) {
  return std::make_unique<Win32FormHost>(window);
}

}  // namespace tallyvon::win32
