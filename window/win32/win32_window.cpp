// Building the window: the window itself, a native window for every control
// of the form description and the popup menu, the fonts and the scale, then
// the form on them. And what the form asks of the controls: their texts,
// visibility, tab stops, places and focus, kept for a control not made yet.

#include "window/win32/win32_window.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "common/utf16_windows.h"
#include "settings/settings_path.h"
#include "window/form/control_names.h"
#include "window/form/tab_order.h"
#include "window/win32/edit_text.h"
#include "window/win32/look_colours.h"
#include "window/win32/panel.h"
#include "window/win32/screen_density.h"
#include "window/win32/tool_tips.h"

namespace tallyvon::win32 {

namespace {

constexpr wchar_t kFormClass[] = L"TForm1";
// The window's frame: a title bar with the system menu and a minimise box,
// and a sizing border; no maximise box.
constexpr DWORD kFormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_CONTROLPARENT;
// Item i of popupMenuItems() has the command identifier 100 + i. Starting above 0 leaves 0 free as
// menuCommand's answer for an unknown name.
constexpr UINT kFirstMenuCommand = 100;
// Windows tells subclasses apart by procedure and identifier together, so one number serves the
// window and every control: each carries controlProcedure once.
constexpr UINT_PTR kControlSubclass = 1;

HINSTANCE programInstance() { return GetModuleHandleW(nullptr); }

// The class belongs to the process, not to one window, so a second Win32Window returns at the
// flag.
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
  // A class background may be a system colour's index plus one; the one keeps index 0 apart from
  // "no brush".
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

// Gives the class and styles to create a control with. They start out visible; createNativeControl
// takes WS_VISIBLE away again from a control the form has hidden meanwhile.
NativeKind nativeKindOf(const ControlDescription& description) {
  const DWORD child =
      WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | (description.tabStop ? WS_TABSTOP : 0);
  switch (description.kind) {
    // Disabled, a bevel takes neither the mouse nor the keyboard: it is decoration only.
    case ControlKind::kBevel: return {kBevelClass, child | WS_DISABLED, 0};
    case ControlKind::kEdit:
      // The result field can be selected and copied but not typed in, and has no sunken edge.
      // Win32FormHost::typeText looks for ES_READONLY to leave such a field alone.
      if (description.editStyle == EditStyle::kResultField) {
        return {WC_EDITW, child | ES_AUTOHSCROLL | ES_READONLY, 0};
      }
      return {WC_EDITW, child | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::kPanel: return {kPanelClass, child | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
    case ControlKind::kButton: return {WC_BUTTONW, child | BS_PUSHBUTTON, 0};
    case ControlKind::kList:
      // Without LBS_NOINTEGRALHEIGHT Windows would shrink the list to a whole number of rows, and
      // it would no longer fill the place it was given. LBS_NOTIFY has it report selections and
      // double-clicks to its parent.
      return {WC_LISTBOXW, child | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
              WS_EX_CLIENTEDGE};
    case ControlKind::kPopupMenu: break;
  }
  // Only a popup menu gets here; recordControlsToMake leaves it out, so createNativeControl never
  // sees the null class.
  return {nullptr, 0, 0};
}

}  // namespace

Win32Window::Win32Window() : Win32Window(settingsFilePath()) {}

// The order matters. The window must exist before its density can be read, the scale before places
// are recorded, and the host before the form, which works through it. The announcer comes before
// create(), because announce uses it unchecked and the form's create handler may call back into
// this window.
Win32Window::Win32Window(std::string settingsPath) {
  registerFormClass();
  createWindow();
  // The scale first: every control is made at its place on this screen,
  // in its font, so that the form finds nothing to move (a start under
  // Wine pays for every move of a window).
  applyScreenDensity(pixelsPerInchOf(window_));
  recordControlsToMake();
  buildPopupMenu();
  resizeFrame();
  host_ = makeHost(*this);
  form_ = std::make_unique<TForm1>(*host_, std::move(settingsPath));
  announcer_ = std::make_unique<UiaAnnouncer>(window_);
  // The form learns the desktop's look before its create handler runs.
  form_->desktopLookChanged(readDesktopLook());
  form_->create();
}

// The form goes first, while the host, the controls and the window it works on still exist.
Win32Window::~Win32Window() {
  form_.reset();
  toolTips_.reset();
  // closeWindow may have destroyed the window already; the handle kept here is then stale, which
  // IsWindow tells.
  if (window_ != nullptr && IsWindow(window_)) {
    // Cleared first, so that the messages DestroyWindow sends find no pointer to this object in
    // the window's user data.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  if (menu_ != nullptr) DestroyMenu(menu_);
}

void Win32Window::createWindow() {
  const std::wstring caption = windows::toWide(kFormCaption);
  // Created hidden, as kFormStyle has no WS_VISIBLE. The client size stands in for the outer size
  // only until the constructor, knowing the scale, calls resizeFrame. Messages sent during
  // creation go to DefWindowProcW, the class's procedure.
  window_ = CreateWindowExW(kFormExStyle, kFormClass, caption.c_str(), kFormStyle, kFormLeft,
                            kFormTop, kFormClientWidth, kFormClientHeight, nullptr, nullptr,
                            programInstance(), nullptr);
  if (window_ == nullptr) throw std::runtime_error("the window could not be created");
  // The pointer is stored before windowProcedure is put in, so no message reaches that procedure
  // without it. The subclass comes last: it chains to the procedure it finds, and setting
  // GWLP_WNDPROC afterwards would cut it off.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&windowProcedure));
  SetWindowSubclass(window_, &Win32Window::controlProcedure, kControlSubclass,
                    reinterpret_cast<DWORD_PTR>(this));
  // The window has a name too, which focusedControl turns into "": focus on the window itself
  // counts as no control.
  names_.emplace(window_, kFormName);
}

// Needs scale_ to be set, since the design's bounds are turned into screen pixels here, once.
void Win32Window::recordControlsToMake() {
  for (const ControlDescription& description : formControls()) {
    if (description.kind == ControlKind::kPopupMenu) continue;
    // The keys are views of the descriptions' names and each record points at its description, so
    // the table of formControls() must stay where it is as long as the window lives.
    controls_.emplace(description.name, Control{&description,
                                                nullptr,
                                                screenRectOf(scale_.toScreen(description.bounds)),
                                                true,
                                                description.tabStop,
                                                {}});
  }
}

// Makes a control once, its parents first: for a button in a panel not made yet, the call for the
// button makes the panel, then the button. If creation throws, control.window stays null and a
// later call tries again. An unknown parent name throws from at().
HWND Win32Window::makeControl(Control& control) {
  if (control.window != nullptr) return control.window;
  const ControlDescription& description = *control.description;
  HWND parent =
      description.parent == kFormName ? window_ : makeControl(controls_.at(description.parent));
  control.window = createNativeControl(control, parent);
  // Named before setUpNewControl adds the subclass, so controlProcedure never meets a control that
  // nameOf does not know.
  names_.emplace(control.window, description.name);
  setUpNewControl(control);
  return control.window;
}

HWND Win32Window::createNativeControl(const Control& control, HWND parent) const {
  const ControlDescription& description = *control.description;
  const NativeKind kind = nativeKindOf(description);
  DWORD style = kind.style | (control.tabStop ? WS_TABSTOP : 0);
  if (!control.shown) style &= ~WS_VISIBLE;
  const std::wstring caption = windows::toWide(description.caption);
  const RECT& at = control.placed;
  // The identifier is 1000 plus the position in formControls(): the first control has 1000, the
  // third 1002. The subtraction is valid only for a description that lies in that very table.
  const int id = 1000 + static_cast<int>(&description - formControls().data());
  HWND window = CreateWindowExW(kind.exStyle, kind.windowClass, caption.c_str(), style, at.left,
                                at.top, at.right - at.left, at.bottom - at.top, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                programInstance(), nullptr);
  if (window == nullptr) {
    throw std::runtime_error("the control " + std::string(description.name) +
                             " could not be created");
  }
  return window;
}

void Win32Window::setUpNewControl(Control& control) {
  const ControlDescription& description = *control.description;
  HWND window = control.window;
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
  // This comes before any limit of the form's: setTypingLimit asks for the control, which makes it
  // and runs this, and only then sends its own.
  if (description.kind == ControlKind::kEdit) {
    // No length limit of the program's: as long as the system allows.
    SendMessageW(window, EM_SETLIMITTEXT, 0, 0);
    // From here on the window holds the text and fieldText reads it there; the kept copy would
    // only grow stale.
    if (!control.text.empty()) {
      win32::setFieldText(window, control.text);
      control.text.clear();
    }
  }
  // Every control reports to the window: keys, the mouse, screen readers.
  SetWindowSubclass(window, &Win32Window::controlProcedure, kControlSubclass,
                    reinterpret_cast<DWORD_PTR>(this));
}

// May be called again: controls already made are returned as they are, and the tooltips are built
// once. The map runs in order of names, not of the description, which is why setUpNewControl has
// to see to the stacking.
void Win32Window::makeRemainingControls() {
  for (auto& [name, control] : controls_) makeControl(control);
  if (!toolTips_) {
    std::map<std::string_view, HWND, std::less<>> windows;
    for (const auto& [name, control] : controls_) windows.emplace(name, control.window);
    toolTips_ = std::make_unique<ToolTips>(window_, windows);
  }
}

// Separators use up an identifier and an entry in menuItemNames_ as well, which keeps position and
// identifier in step. An item, a separator and an item get 100, 101 and 102, and entry 2 is the
// last item's.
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

// Measures with a font set of its own, leaving the fonts and the scale in use as they are.
ScreenScale Win32Window::scaleAt(int pixelsPerInch) {
  // The window's font follows the screen's pixels per inch; its text height
  // then scales everything else.
  FontSet fonts;
  return ScreenScale(textHeightOf(fonts.windowFont(pixelsPerInch)));
}

// Changes fonts and scale only; moving the controls is left to placeControl. scale_ is set before
// the loop because controlFont takes it. The constructor's call finds no controls yet; those made
// later get their font in setUpNewControl.
void Win32Window::applyScreenDensity(int pixelsPerInch) {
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

// Right and bottom lie just outside: left 10, top 20, width 100, height 30 give {10, 20, 110, 50}.
// Nothing is scaled here, so the bounds must already be in screen pixels.
RECT Win32Window::screenRectOf(const Bounds& b) const {
  return {b.left, b.top, b.left + b.width, b.top + b.height};
}

// Compares with the recorded place instead of asking Windows, which saves needless moves. It holds
// only while controls are moved through here alone.
void Win32Window::placeControl(std::string_view name, const Bounds& bounds) {
  Control& control = controls_.at(name);
  const RECT at = screenRectOf(bounds);
  if (EqualRect(&control.placed, &at)) return;
  control.placed = at;
  if (control.window == nullptr) return;
  MoveWindow(control.window, at.left, at.top, at.right - at.left, at.bottom - at.top, TRUE);
}

// Looking up a name has an effect: it makes the window, and any parents it lacks, and may throw.
// Use madeControl to look without making.
HWND Win32Window::control(std::string_view name) {
  const auto found = controls_.find(name);
  return found == controls_.end() ? nullptr : makeControl(found->second);
}

HWND Win32Window::madeControl(std::string_view name) const {
  const auto found = controls_.find(name);
  return found == controls_.end() ? nullptr : found->second.window;
}

// Before the window is made, the record's text is the field's text; afterwards the window's own
// is, which includes what the user typed.
std::u16string Win32Window::fieldText(std::string_view edit) const {
  const Control& field = controls_.at(edit);
  return field.window != nullptr ? win32::fieldText(field.window) : field.text;
}

void Win32Window::setFieldText(std::string_view edit, std::u16string_view text) {
  Control& field = controls_.at(edit);
  if (field.window == nullptr) {
    field.text = text;
    return;
  }
  if (win32::fieldText(field.window) != text)
    win32::setFieldText(field.window, std::u16string(text));
}

void Win32Window::showControl(std::string_view name, bool shown) {
  Control& control = controls_.at(name);
  control.shown = shown;
  if (control.window == nullptr) return;
  if (!shown) {
    // Windows would hand the focus of a hidden control to its parent
    // panel; the form gives it to a control of its choice instead.
    HWND focused = GetFocus();
    // IsChild covers a panel hidden with the focused control inside it. This must come before
    // ShowWindow, which would already move the focus.
    if (focused == control.window || IsChild(control.window, focused)) SetFocus(window_);
    // Nor may a hidden control stay the one that gets the focus back when the window is activated.
    if (focusWhileInactive_ == control.window || IsChild(control.window, focusWhileInactive_)) {
      focusWhileInactive_ = nullptr;
    }
  }
  // SW_SHOWNA shows the control without activating it.
  ShowWindow(control.window, shown ? SW_SHOWNA : SW_HIDE);
}

void Win32Window::setTabStop(std::string_view name, bool on) {
  Control& control = controls_.at(name);
  control.tabStop = on;
  if (control.window == nullptr) return;
  const LONG_PTR style = GetWindowLongPtrW(control.window, GWL_STYLE);
  const LONG_PTR wanted = on ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
  // Only the tab stop bit differs from the style just read, and an unchanged style is not written
  // again.
  if (wanted != style) SetWindowLongPtrW(control.window, GWL_STYLE, wanted);
}

std::string_view Win32Window::focusedControl() const {
  // GetFocus tells nothing useful of this window while another is active, so the remembered
  // control answers then. With none remembered, nameOf finds no name and gives "".
  HWND focused = GetActiveWindow() == window_ ? GetFocus() : focusWhileInactive_;
  const std::string_view name = nameOf(focused);
  return name == kFormName ? std::string_view{} : name;
}

void Win32Window::focusControl(std::string_view name) {
  HWND target = control(name);
  // An inactive window gets its focus back when it is activated.
  if (GetActiveWindow() == window_ || !IsWindowVisible(window_)) {
    SetFocus(target);
  } else {
    focusWhileInactive_ = target;
  }
}

void Win32Window::announce(std::u16string_view text) {
  // Two lists kept in step: entry i of announcementWays_ tells how entry i of announcements_ was
  // told. madeControl keeps an announcement from making the result field, so the announcer may be
  // handed nullptr.
  announcements_.emplace_back(text);
  announcementWays_.push_back(announcer_->announce(text, madeControl(controls::kResultField)));
}

std::string_view Win32Window::nameOf(HWND window) const {
  const auto found = names_.find(window);
  return found == names_.end() ? std::string_view{} : found->second;
}

// The inverse of runMenuCommand's lookup: the third item gives 102.
UINT Win32Window::menuCommand(std::string_view item) const {
  for (std::size_t i = 0; i < menuItemNames_.size(); ++i) {
    if (menuItemNames_[i] == item) return kFirstMenuCommand + static_cast<UINT>(i);
  }
  return 0;
}

void Win32Window::runMenuCommand(UINT id) {
  // With three items 100 to 102 pass, while 99 and 103 are ignored. The lower bound is tested
  // first because the subtraction is unsigned.
  if (id < kFirstMenuCommand || id - kFirstMenuCommand >= menuItemNames_.size()) return;
  form_->chooseMenuItem(menuItemNames_[id - kFirstMenuCommand]);
}

int runMessageLoop(Win32Window& window) {
  MSG message;
  for (;;) {
    // Despite its type the result has three cases: 0 for WM_QUIT, -1 for an error, anything else a
    // message. A plain test for true would take the error for a message.
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(message.wParam);
    if (got == -1) return 1;
    // Asked before TranslateMessage, so a key the form uses up produces no character message and
    // never reaches the focused control.
    if (window.preTranslateMessage(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace tallyvon::win32
