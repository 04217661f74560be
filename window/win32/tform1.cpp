// Building the window from its form description: the window itself, every
// control and menu item, the members that name them, the events bound to the
// handlers of the names the description gives, the fonts and the scale.

#include "window/win32/tform1.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "common/utf16_windows.h"
#include "settings/settings_path.h"
#include "window/form/handler_table.h"
#include "window/form/tab_order.h"
#include "window/win32/handler_edge.h"
#include "window/win32/panel.h"
#include "window/win32/windows_headers.h"

namespace tallyvon::win32 {

TForm1* Form1 = nullptr;

namespace {

constexpr wchar_t kFormClass[] = L"TForm1";
// The window's frame: a title bar with the system menu and a minimise box,
// and a sizing border; no maximise box.
constexpr DWORD kFormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME | WS_CLIPCHILDREN;
// Lets dialog-style keyboard navigation descend into child windows; the panels carry the same flag
// for the controls inside them.
constexpr DWORD kFormExStyle = WS_EX_CONTROLPARENT;
// Menu commands count up from here in the order of popupMenuItems(), while control identifiers
// start at 1000 in buildFromDescription. The two ranges must not meet, since both arrive in
// WM_COMMAND.
constexpr UINT kFirstMenuCommand = 100;
constexpr UINT_PTR kEditSubclass = 1;

// Tables from handler names to member functions. bindEvents resolves the description's event names
// through them, and hasHandler can consult them without a window.
const auto kClickHandlers = clickHandlersOf<TForm1>();
const auto kKeyPressHandlers = keyPressHandlersOf<TForm1>();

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

// Reads the density from the screen's device context, before any message about the window's own
// screen has come; a reading of zero falls back to the design density, which means no enlargement.
int screenPixelsPerInch() {
  HDC screen = GetDC(nullptr);
  const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return pixelsPerInch > 0 ? pixelsPerInch : kDesignPixelsPerInch;
}

// The native window of a control of the description.
struct NativeKind {
  const wchar_t* windowClass;
  DWORD style;
  DWORD exStyle;
};

// Chooses the window class and styles by kind. The result field is a read-only edit without a
// border, other edits get the sunken client edge, and the bevel is disabled so that it takes no
// input. A popup menu is no window and yields a null class, so callers must skip it first.
NativeKind nativeKindOf(const ControlDescription& description) {
  constexpr DWORD child = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  const DWORD tabStop = description.tabStop ? WS_TABSTOP : 0;
  switch (description.kind) {
    case ControlKind::kBevel: return {kBevelClass, child | WS_DISABLED, 0};
    case ControlKind::kEdit:
      if (description.editStyle == EditStyle::kResultField) {
        return {WC_EDITW, child | tabStop | ES_AUTOHSCROLL | ES_READONLY, 0};
      }
      return {WC_EDITW, child | tabStop | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::kPanel: return {kPanelClass, child | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
    case ControlKind::kButton: return {WC_BUTTONW, child | tabStop | BS_PUSHBUTTON, 0};
    case ControlKind::kPopupMenu: break;
  }
  return {nullptr, 0, 0};
}

}  // namespace

TForm1::TForm1() : TForm1(settingsFilePath()) {}

// The order matters: the window needs its class, bindComponents needs the controls and the menu
// names, and takeScreen needs the controls in order to place them. built_ is set only after
// takeScreen has sized the window, and FormCreate comes last because it works on a complete form.
TForm1::TForm1(std::string settingsPath) : settingsPath_(std::move(settingsPath)) {
  registerFormClass();
  createWindow();
  buildFromDescription();
  buildPopupMenu();
  bindComponents();
  bindEvents();
  takeScreen(screenPixelsPerInch());
  built_ = true;
  runAtHandlerEdge([this] { FormCreate(window_); });
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
  // The window may already be gone if it was closed before the object dies. Otherwise the back
  // pointer is cleared first, so that the messages sent during DestroyWindow no longer find this
  // object through it.
  if (window_ != nullptr && IsWindow(window_)) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  // The popup menu is not attached to the window, so destroying the window does not free it.
  if (pop1 != nullptr) DestroyMenu(pop1);
}

void TForm1::createWindow() {
  const std::wstring caption = windows::toWide(kFormCaption);
  // The size given here is provisional: it is a client size in design units passed as an outer
  // size, and takeScreen replaces it. Without WS_VISIBLE in the style, the window stays hidden
  // until show.
  window_ = CreateWindowExW(kFormExStyle, kFormClass, caption.c_str(), kFormStyle, kFormLeft,
                            kFormTop, kFormClientWidth, kFormClientHeight, nullptr, nullptr,
                            programInstance(), nullptr);
  if (window_ == nullptr) throw std::runtime_error("the window could not be created");
  // The object pointer goes in before the procedure is exchanged, so that windowProcedure never
  // runs with an empty slot. Messages sent during creation itself went to DefWindowProcW.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&windowProcedure));
  names_.emplace(window_, kFormName);
}

void TForm1::buildFromDescription() {
  int id = 1000;
  for (const ControlDescription& description : formControls()) {
    if (description.kind == ControlKind::kPopupMenu) continue;
    const NativeKind kind = nativeKindOf(description);
    // A parent must stand before its children in the description: at() throws for a panel that has
    // not been created yet. Position and size are left at zero here, and takeScreen sets them
    // through placeAllControls.
    HWND parent =
        description.parent == kFormName ? window_ : controls_.at(description.parent).window;
    const std::wstring caption = windows::toWide(description.caption);
    HWND window = CreateWindowExW(kind.exStyle, kind.windowClass, caption.c_str(), kind.style, 0, 0,
                                  0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)),
                                  programInstance(), nullptr);
    if (window == nullptr) {
      throw std::runtime_error("the control " + std::string(description.name) +
                               " could not be created");
    }
    // Later controls lie on top of earlier ones, as the description has it
    // (Bevel1 below e1).
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (description.kind == ControlKind::kPanel) {
      setPanelBevels(window, description.bevelOuter, description.bevelInner);
    }
    if (description.kind == ControlKind::kEdit) {
      // The subclass carries this object as its reference data, which editProcedure receives as
      // its last argument.
      SetWindowSubclass(window, &TForm1::editProcedure, kEditSubclass,
                        reinterpret_cast<DWORD_PTR>(this));
      // No length limit of the program's: as long as the system allows.
      SendMessageW(window, EM_SETLIMITTEXT, 0, 0);
    }
    // Only a pointer to the description is kept, so the entries that formControls() yields must
    // outlive the form.
    controls_.emplace(description.name, Control{&description, window, description.bounds});
    names_.emplace(window, description.name);
  }
}

void TForm1::buildPopupMenu() {
  pop1 = CreatePopupMenu();
  UINT id = kFirstMenuCommand;
  for (const MenuItemDescription& description : popupMenuItems()) {
    if (description.caption == "-") {
      AppendMenuW(pop1, MF_SEPARATOR, id, nullptr);
    } else {
      std::string text(description.caption);
      // Shown at the right of the caption; the window routes the key itself.
      if (description.shortcut != 0) text += "\t" + shortcutText(description.shortcut);
      AppendMenuW(pop1, MF_STRING, id, windows::toWide(text).c_str());
    }
    // Separators are recorded and counted too, so that an item's index is always its identifier
    // minus kFirstMenuCommand: the third entry has index 2 and identifier 102. Skipping one would
    // shift every later command.
    menuItemNames_.push_back(description.name);
    ++id;
  }
}

// Fills the public members by name, after both builders have run. A control name missing from the
// description throws from at(), whereas a missing menu item quietly gets identifier 0.
void TForm1::bindComponents() {
  auto window = [this](std::string_view name) { return controls_.at(name).window; };
  auto item = [this](std::string_view name) { return MenuItem{pop1, menuCommand(name)}; };
  bAns = window("bAns");
  e1 = window("e1");
  s1 = window("s1");
  s2 = window("s2");
  s3 = window("s3");
  Bevel1 = window("Bevel1");
  p1 = window("p1");
  p2 = window("p2");
  bs1a = window("bs1a");
  bs1b = window("bs1b");
  bs1c = window("bs1c");
  bb1 = window("bb1");
  bb2 = window("bb2");
  bb0 = window("bb0");
  bb3 = window("bb3");
  bb00 = window("bb00");
  bb4 = window("bb4");
  bb5 = window("bb5");
  bb6 = window("bb6");
  bb7 = window("bb7");
  bb8 = window("bb8");
  bbPlus = window("bbPlus");
  bbMinu = window("bbMinu");
  bbMalt = window("bbMalt");
  bbDivi = window("bbDivi");
  bb9 = window("bb9");
  bbDot = window("bbDot");
  bCrear = window("bCrear");
  bBack = window("bBack");
  popFront = item("popFront");
  bs2a = window("bs2a");
  bs2b = window("bs2b");
  bs2c = window("bs2c");
  bs3a = window("bs3a");
  bs3b = window("bs3b");
  bs3c = window("bs3c");
  Close1 = item("Close1");
  Close2 = item("Close2");
  popKey = item("popKey");
  pAns = window("pAns");
  Pbar = window("Pbar");
  popMem = item("popMem");
  l1 = window("l1");
}

void TForm1::bindEvents() {
  for (const ControlDescription& description : formControls()) {
    if (description.event.empty()) continue;
    // Buttons have click events, edits character events; nothing else has one.
    Control& control = controls_.at(description.name);
    // The kind decides which table is searched, because the two handler types take different
    // arguments. An event on any other kind stops the building of the form, so that a wrong
    // description shows at the start and not at a click.
    if (description.kind == ControlKind::kButton) {
      control.click = requireHandler(kClickHandlers, description.name, description.event);
    } else if (description.kind == ControlKind::kEdit) {
      control.keyPress = requireHandler(kKeyPressHandlers, description.name, description.event);
    } else {
      throw std::logic_error("the form description gives " + std::string(description.name) +
                             " an event, but it has none");
    }
  }
  for (const MenuItemDescription& description : popupMenuItems()) {
    if (description.event.empty()) continue;
    menuHandlers_.emplace(description.name,
                          requireHandler(kClickHandlers, description.name, description.event));
  }
}

// Can be run again for another density. Each step feeds the next: the density gives the window
// font, its text height gives the scale, and the scale gives the control fonts, the places and the
// window size. Redrawing is held back in WM_SETFONT and asked for once at the end.
void TForm1::takeScreen(int pixelsPerInch) {
  // The window's font follows the screen's pixels per inch; its text height
  // then scales everything else.
  pixelsPerInch_ = pixelsPerInch;
  fonts_.clear();
  HFONT windowFont = fonts_.windowFont(pixelsPerInch);
  scale_ = ScreenScale(textHeightOf(windowFont));
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont), FALSE);
  for (auto& [name, control] : controls_) {
    SendMessageW(control.window, WM_SETFONT,
                 reinterpret_cast<WPARAM>(fonts_.controlFont(control.description->font, scale_)),
                 FALSE);
  }
  placeAllControls();
  // client_ is in design units, so a change of density alters the pixels but not the size that the
  // layout works with.
  const SIZE frame =
      frameSizeFor({scale_.toScreen(client_.width), scale_.toScreen(client_.height)});
  SetWindowPos(window_, nullptr, 0, 0, frame.cx, frame.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(window_, nullptr, TRUE);
}

void TForm1::placeControl(const Control& control) {
  // Both edges converted, so that neighbours stay neighbours at any scale.
  const Bounds& b = control.bounds;
  const int left = scale_.toScreen(b.left);
  const int top = scale_.toScreen(b.top);
  // A control at left 10 with width 15 ends at toScreen(25), exactly where a neighbour with left
  // 25 begins. Scaling the width by itself could round to a gap or an overlap of one pixel.
  MoveWindow(control.window, left, top, scale_.toScreen(b.left + b.width) - left,
             scale_.toScreen(b.top + b.height) - top, TRUE);
}

void TForm1::placeAllControls() {
  for (const auto& [name, control] : controls_) placeControl(control);
}

SIZE TForm1::frameSizeFor(SIZE client) const {
  RECT frame{0, 0, client.cx, client.cy};
  // The styles are read from the live window, so later changes to them count. For a client width
  // of 300, edges at -8 and 308 would give an outer width of 316.
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)));
  return {frame.right - frame.left, frame.bottom - frame.top};
}

void TForm1::show(int showCommand) {
  ShowWindow(window_, showCommand);
  UpdateWindow(window_);
  // firstFocus() must name a created control, since at() throws for anything else.
  SetFocus(controls_.at(firstFocus()).window);
}

bool TForm1::hasHandler(std::string_view name) {
  return findHandler(kClickHandlers, name) != nullptr ||
         findHandler(kKeyPressHandlers, name) != nullptr;
}

HWND TForm1::control(std::string_view name) const {
  const auto found = controls_.find(name);
  return found == controls_.end() ? nullptr : found->second.window;
}

std::string_view TForm1::nameOf(HWND control) const {
  const auto found = names_.find(control);
  return found == names_.end() ? std::string_view{} : found->second;
}

// The inverse of the lookup in runMenuCommand. The 0 for an unknown name lies below
// kFirstMenuCommand, so running it does nothing.
UINT TForm1::menuCommand(std::string_view item) const {
  for (std::size_t i = 0; i < menuItemNames_.size(); ++i) {
    if (menuItemNames_[i] == item) return kFirstMenuCommand + static_cast<UINT>(i);
  }
  return 0;
}

Bounds TForm1::clientBounds(std::string_view name) const {
  const auto found = controls_.find(name);
  if (found == controls_.end()) return {};
  Bounds bounds = found->second.bounds;
  // Walks up the parents and adds each one's offset until it reaches the form: a control at 10,5
  // in a panel at 20,40 comes out at 30,45. Width and height stay as they are, and an unknown name
  // gives empty bounds.
  for (std::string_view parent = found->second.description->parent; parent != kFormName;) {
    const Control& holder = controls_.at(parent);
    bounds.left += holder.bounds.left;
    bounds.top += holder.bounds.top;
    parent = holder.description->parent;
  }
  return bounds;
}

void TForm1::clickControl(std::string_view name) {
  const auto found = controls_.find(name);
  // Unknown names and controls without a click handler, such as the edits, are ignored.
  if (found == controls_.end() || found->second.click == nullptr) return;
  HWND sender = found->second.window;
  const ClickHandler handler = found->second.click;
  runAtHandlerEdge([&] { (this->*handler)(sender); });
}

void TForm1::clickMenuItem(std::string_view name) {
  // Only items with an event are in this map, so a separator or an item without one does nothing.
  const auto found = menuHandlers_.find(name);
  if (found == menuHandlers_.end()) return;
  const ClickHandler handler = found->second;
  runAtHandlerEdge([&] { (this->*handler)(window_); });
}

void TForm1::runMenuCommand(UINT id) {
  // Identifiers outside the popup menu's range are ignored; 103 selects the entry at index 3.
  if (id < kFirstMenuCommand || id - kFirstMenuCommand >= menuItemNames_.size()) return;
  clickMenuItem(menuItemNames_[id - kFirstMenuCommand]);
}

int runMessageLoop(TForm1& form) {
  MSG message;
  for (;;) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(message.wParam);
    // GetMessageW returns -1 on failure, which a plain truth test would take for a message and
    // dispatch.
    if (got == -1) return 1;
    // The form sees a key before TranslateMessage, so a key that it uses up produces no character
    // message.
    if (form.preTranslateMessage(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace tallyvon::win32
