// Building the window: the window itself, a native window for every control
// of the form description and the popup menu, the fonts and the scale, then
// the form on them.

#include "window/win32/win32_window.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "common/utf16_windows.h"
#include "settings/settings_path.h"
#include "window/form/tab_order.h"
#include "window/win32/edit_text.h"
#include "window/win32/look_colours.h"
#include "window/win32/panel.h"
#include "window/win32/screen_density.h"
#include "window/win32/tool_tips.h"
#include "window/win32/wine_desktop.h"

namespace tallyvon::win32 {

namespace {

constexpr wchar_t kFormClass[] = L"TForm1";
// The window's frame: a title bar with the system menu and a minimise box,
// and a sizing border; no maximise box.
constexpr DWORD kFormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_CONTROLPARENT;
constexpr UINT kFirstMenuCommand = 100;
constexpr UINT_PTR kControlSubclass = 1;

HINSTANCE programInstance() { return GetModuleHandleW(nullptr); }

void registerFormClass() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXW form{};
  form.cbSize = sizeof(form);
  form.style = CS_DBLCLKS;
  form.lpfnWndProc = DefWindowProcW;  // replaced per window in createWindow
  form.hInstance = programInstance();
  form.hIcon = LoadIconW(programInstance(), L"MAINICON");
  form.hIconSm = static_cast<HICON>(LoadImageW(programInstance(), L"MAINICON", IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), 0));
  form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  form.lpszClassName = kFormClass;
  RegisterClassExW(&form);
  registerPanelClasses(programInstance());
  registered = true;
}

// The native window of a control of the description.
struct NativeKind {
  const wchar_t* windowClass;
  DWORD style;
  DWORD exStyle;
};

NativeKind nativeKindOf(const ControlDescription& description) {
  const DWORD child =
      WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | (description.tabStop ? WS_TABSTOP : 0);
  switch (description.kind) {
    case ControlKind::kBevel: return {kBevelClass, child | WS_DISABLED, 0};
    case ControlKind::kEdit:
      if (description.editStyle == EditStyle::kResultField) {
        return {WC_EDITW, child | ES_AUTOHSCROLL | ES_READONLY, 0};
      }
      return {WC_EDITW, child | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::kPanel: return {kPanelClass, child | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
    case ControlKind::kButton: return {WC_BUTTONW, child | BS_PUSHBUTTON, 0};
    case ControlKind::kList:
      return {WC_LISTBOXW, child | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
              WS_EX_CLIENTEDGE};
    case ControlKind::kPopupMenu: break;
  }
  return {nullptr, 0, 0};
}

}  // namespace

Win32Window::Win32Window() : Win32Window(settingsFilePath()) {}

Win32Window::Win32Window(std::string settingsPath) {
  registerFormClass();
  createWindow();
  // The scale first: every control is made at its place on this screen,
  // in its font, so that the form finds nothing to move (a start under
  // Wine pays for every move of a window).
  takeScreen(pixelsPerInchOf(window_));
  describeControls();
  buildPopupMenu();
  resizeFrame();
  host_ = makeHost(*this);
  form_ = std::make_unique<TForm1>(*host_, std::move(settingsPath));
  announcer_ = std::make_unique<UiaAnnouncer>(window_);
  form_->desktopLookChanged(readDesktopLook());
  form_->create();
}

Win32Window::~Win32Window() {
  form_.reset();
  toolTips_.reset();
  if (window_ != nullptr && IsWindow(window_)) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  if (menu_ != nullptr) DestroyMenu(menu_);
}

void Win32Window::createWindow() {
  const std::wstring caption = windows::toWide(kFormCaption);
  window_ = CreateWindowExW(kFormExStyle, kFormClass, caption.c_str(), kFormStyle, kFormLeft,
                            kFormTop, kFormClientWidth, kFormClientHeight, nullptr, nullptr,
                            programInstance(), nullptr);
  if (window_ == nullptr) throw std::runtime_error("the window could not be created");
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&windowProcedure));
  SetWindowSubclass(window_, &Win32Window::controlProcedure, kControlSubclass,
                    reinterpret_cast<DWORD_PTR>(this));
  names_.emplace(window_, kFormName);
}

void Win32Window::describeControls() {
  for (const ControlDescription& description : formControls()) {
    if (description.kind == ControlKind::kPopupMenu) continue;
    // Where the form will build it on this screen.
    controls_.emplace(description.name, Control{&description,
                                                nullptr,
                                                screenRectOf(scale_.toScreen(description.bounds)),
                                                true,
                                                description.tabStop,
                                                {}});
  }
}

HWND Win32Window::makeControl(Control& control) {
  if (control.window != nullptr) return control.window;
  const ControlDescription& description = *control.description;
  HWND parent =
      description.parent == kFormName ? window_ : makeControl(controls_.at(description.parent));
  const NativeKind kind = nativeKindOf(description);
  DWORD style = kind.style | (control.tabStop ? WS_TABSTOP : 0);
  if (!control.shown) style &= ~WS_VISIBLE;
  const std::wstring caption = windows::toWide(description.caption);
  const RECT& at = control.placed;
  const int id = 1000 + static_cast<int>(&description - formControls().data());
  HWND window = CreateWindowExW(kind.exStyle, kind.windowClass, caption.c_str(), style, at.left,
                                at.top, at.right - at.left, at.bottom - at.top, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                programInstance(), nullptr);
  if (window == nullptr) {
    throw std::runtime_error("the control " + std::string(description.name) +
                             " could not be created");
  }
  control.window = window;
  names_.emplace(window, description.name);
  SendMessageW(window, WM_SETFONT,
               reinterpret_cast<WPARAM>(fonts_.controlFont(description.font, scale_)), FALSE);
  // Windows puts a new control below the earlier ones, and a control made
  // later than another of the description below that one too.
  if (liesOverAnEarlierSibling(description)) {
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  if (description.kind == ControlKind::kPanel) {
    setPanelBevels(window, description.bevelOuter, description.bevelInner);
  }
  if (description.kind == ControlKind::kEdit) {
    // No length limit of the program's: as long as the system allows.
    SendMessageW(window, EM_SETLIMITTEXT, 0, 0);
    if (!control.text.empty()) {
      win32::setFieldText(window, control.text);
      control.text.clear();
    }
  }
  // Every control reports to the window: keys, the mouse, screen readers.
  SetWindowSubclass(window, &Win32Window::controlProcedure, kControlSubclass,
                    reinterpret_cast<DWORD_PTR>(this));
  return window;
}

void Win32Window::makeEveryControl() {
  for (auto& [name, control] : controls_) makeControl(control);
}

void Win32Window::buildPopupMenu() {
  menu_ = CreatePopupMenu();
  UINT id = kFirstMenuCommand;
  for (const MenuItemDescription& description : popupMenuItems()) {
    if (isSeparator(description)) {
      AppendMenuW(menu_, MF_SEPARATOR, id, nullptr);
    } else {
      // The shortcut is shown at the right of the caption; the form routes
      // the key itself.
      AppendMenuW(menu_, MF_STRING, id, windows::toWide(menuItemText(description)).c_str());
    }
    menuItemNames_.push_back(description.name);
    ++id;
  }
}

ScreenScale Win32Window::scaleAt(int pixelsPerInch) {
  // The window's font follows the screen's pixels per inch; its text height
  // then scales everything else.
  FontSet fonts;
  return ScreenScale(textHeightOf(fonts.windowFont(pixelsPerInch)));
}

void Win32Window::takeScreen(int pixelsPerInch) {
  pixelsPerInch_ = pixelsPerInch;
  fonts_.clear();
  HFONT windowFont = fonts_.windowFont(pixelsPerInch);
  scale_ = ScreenScale(textHeightOf(windowFont));
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont), FALSE);
  for (auto& [name, control] : controls_) {
    if (control.window != nullptr) {
      SendMessageW(control.window, WM_SETFONT,
                   reinterpret_cast<WPARAM>(fonts_.controlFont(control.description->font, scale_)),
                   FALSE);
    }
  }
  InvalidateRect(window_, nullptr, TRUE);
}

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

RECT Win32Window::screenRectOf(const Bounds& b) const {
  return {b.left, b.top, b.left + b.width, b.top + b.height};
}

void Win32Window::placeControl(Control& control, const Bounds& b) {
  const RECT at = screenRectOf(b);
  if (EqualRect(&control.placed, &at)) return;
  control.placed = at;
  if (control.window == nullptr) return;
  MoveWindow(control.window, at.left, at.top, at.right - at.left, at.bottom - at.top, TRUE);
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
  // is up (kMakeTheRest).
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
                                                 host_->workAreas())) {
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
  UpdateWindow(window_);
  form_->shown();
  // Windows puts a window where the program asks: shown, it is in place.
  form_->placedOnScreen();
  PostMessageW(window_, kMakeTheRest, 0, 0);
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

HWND Win32Window::control(std::string_view name) {
  const auto found = controls_.find(name);
  return found == controls_.end() ? nullptr : makeControl(found->second);
}

HWND Win32Window::madeControl(std::string_view name) const {
  const auto found = controls_.find(name);
  return found == controls_.end() ? nullptr : found->second.window;
}

std::string_view Win32Window::nameOf(HWND window) const {
  const auto found = names_.find(window);
  return found == names_.end() ? std::string_view{} : found->second;
}

UINT Win32Window::menuCommand(std::string_view item) const {
  for (std::size_t i = 0; i < menuItemNames_.size(); ++i) {
    if (menuItemNames_[i] == item) return kFirstMenuCommand + static_cast<UINT>(i);
  }
  return 0;
}

void Win32Window::runMenuCommand(UINT id) {
  if (id < kFirstMenuCommand || id - kFirstMenuCommand >= menuItemNames_.size()) return;
  form_->chooseMenuItem(menuItemNames_[id - kFirstMenuCommand]);
}

int runMessageLoop(Win32Window& window) {
  MSG message;
  for (;;) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(message.wParam);
    if (got == -1) return 1;
    if (window.preTranslateMessage(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace tallyvon::win32
