/*
 * Drives a real window from the test's own thread. Each test gets a fresh folder and settings
 * file, opens the window on it, sends keyboard and mouse input through the system, and pumps
 * messages until the queue is empty so that the window has reacted before anything is checked.
 * Input goes to whatever is in the foreground, so open() must have succeeded first. A modal box or
 * menu holds the test thread in its own loop; a ModalWatcher, made before it opens, finds it from
 * a second thread, records it and acts on it.
 */
#include "tests/win32/window/window_fixture.h"

#include <commctrl.h>

#include <fstream>
#include <sstream>

#include "common/utf16_windows.h"
#include "engine/decimal_separator.h"
#include "engine/float_environment.h"

namespace tallyvon::win32 {

namespace {

// What the program's entry does before it builds the window.
void prepareProcess() {
  // Many tests share one process, and the first of them does this work for all. The flag has no
  // lock, so the calls must come from one thread.
  static bool prepared = false;
  if (prepared) return;
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  initFloatEnvironment();
  readDecimalSeparatorFromLocale();
  prepared = true;
}

// create_directory returns false for a folder that already exists, perhaps left by an earlier
// process with the same id, and the loop then tries the next number. Other errors throw, so it
// can't spin on an unwritable disk.
std::filesystem::path newTestFolder() {
  wchar_t temp[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, temp);
  static int serial = 0;
  for (;;) {
    std::filesystem::path dir = std::filesystem::path(temp) /
                                (L"tallyvon-window-" + std::to_wstring(GetCurrentProcessId()) +
                                 L"-" + std::to_wstring(++serial));
    if (std::filesystem::create_directory(dir)) return dir;
  }
}

bool isVisibleWindowOf(HWND window, const std::wstring& windowClass) {
  wchar_t name[64];
  return IsWindowVisible(window) && GetClassNameW(window, name, 64) > 0 && windowClass == name;
}

INPUT keyInput(WORD virtualKey, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  // The virtual key decides which key it is; the scan code is added so that the key message
  // carries one, as it does from a real keyboard.
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

}  // namespace

std::string utf8(std::wstring_view text) { return windows::toUtf8(text); }

// Keeps the first letter of the program's file name as it is, lowers the rest and drops everything
// from the first dot: WINDOW_Tests.exe gives "Window_tests".
std::wstring expectedApplicationTitle() {
  wchar_t path[MAX_PATH + 1];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH + 1);
  std::wstring name(path, length);
  name = name.substr(name.find_last_of(L'\\') + 1);
  name = name.substr(0, name.find(L'.'));
  if (name.size() > 1) CharLowerBuffW(name.data() + 1, static_cast<DWORD>(name.size() - 1));
  return name;
}

// MessagePump

void MessagePump::handle(const MSG& message) {
  // PeekMessageW hands over WM_QUIT like any other message. It is only noted, so the pump goes on
  // working and a test can ask whether the window wanted to quit.
  if (message.message == WM_QUIT) {
    quitPosted_ = true;
    return;
  }
  // The form sees each message first. One that it takes must not be dispatched as well, or it
  // would be handled twice.
  if (form_ != nullptr && form_->preTranslateMessage(message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

// Also handles the messages that handlers post while it runs. If a handler opens a modal box or
// menu, this call doesn't return until that has closed.
void MessagePump::run() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) handle(message);
}

// Checks `done` after each emptying of the queue and before looking at the clock, so it is asked
// at least once, even with a timeout of zero. False means that time ran out.
bool MessagePump::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    run();
    if (done()) return true;
    const auto left = end - std::chrono::steady_clock::now();
    if (left <= 0ms) return false;
    // Wakes for the next message, or soon, to look again.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

// ModalWatcher

ModalWatcher::ModalWatcher(const wchar_t* windowClass, Action act)
    : class_(windowClass), thread_(GetCurrentThreadId()), act_(std::move(act)) {
  // Started in the body, when class_, thread_ and act_ are already set, since the new thread reads
  // them at once. The windows searched are those of the constructing thread, so the watcher must
  // be made on the thread that will open the modal.
  watcher_ = std::thread([this] {
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!stop_ && std::chrono::steady_clock::now() < end) {
      // The callback gets a single LPARAM, so the class to look for and the place for the answer
      // travel together behind one pointer.
      struct Search {
        const std::wstring* windowClass;
        HWND found;
      } search{&class_, nullptr};
      EnumThreadWindows(
          thread_,
          [](HWND window, LPARAM state) -> BOOL {
            auto* s = reinterpret_cast<Search*>(state);
            if (!isVisibleWindowOf(window, *s->windowClass)) return TRUE;
            s->found = window;
            return FALSE;
          },
          reinterpret_cast<LPARAM>(&search));
      if (search.found != nullptr) {
        SeenModal& seen = seen_;
        seen.shown = true;
        seen.window = search.found;
        seen.owner = GetWindow(search.found, GW_OWNER);
        GetWindowRect(search.found, &seen.bounds);
        // A modal normally disables its owner, which is what a test can check here; a window
        // without an owner counts as enabled.
        seen.ownerEnabled = seen.owner == nullptr || IsWindowEnabled(seen.owner);
        wchar_t caption[256] = {};
        GetWindowTextW(search.found, caption, 256);
        seen.caption = caption;
        EnumChildWindows(
            search.found,
            [](HWND child, LPARAM state) -> BOOL {
              wchar_t name[32];
              GetClassNameW(child, name, 32);
              // The message: a static text, or the box's read-only edit.
              if (lstrcmpiW(name, L"Static") != 0 && lstrcmpiW(name, L"Edit") != 0) return TRUE;
              const int length = GetWindowTextLengthW(child);
              if (length == 0) return TRUE;
              // One place more for the closing null. The length asked for beforehand may exceed
              // the real one, so the string is cut to what was actually copied.
              std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
              text.resize(static_cast<std::size_t>(GetWindowTextW(child, text.data(), length + 1)));
              reinterpret_cast<SeenModal*>(state)->texts.push_back(text);
              return TRUE;
            },
            reinterpret_cast<LPARAM>(&seen));
        // A null answer means that the window is no menu, and menuStates stays empty.
        seen.menu = reinterpret_cast<HMENU>(SendMessageW(search.found, MN_GETHMENU, 0, 0));
        if (seen.menu != nullptr) {
          for (int i = 0; i < GetMenuItemCount(seen.menu); ++i) {
            seen.menuStates.push_back(GetMenuState(seen.menu, i, MF_BYPOSITION));
          }
        }
        // Called on the watcher's thread, once, and last: the action may close the window, after
        // which its texts and menu could no longer be read.
        act_(seen);
        acted_ = true;
        return;
      }
      std::this_thread::sleep_for(5ms);
    }
  });
}

// A std::thread destroyed while still joinable would end the program. After finish() the thread is
// already joined, and joinable() skips the second join.
ModalWatcher::~ModalWatcher() {
  stop_ = true;
  if (watcher_.joinable()) watcher_.join();
}

// Call it when the modal has closed. Stopping makes a watcher that has found nothing give up at
// its next look, and the join makes seen_ readable without a lock. The reference lives as long as
// the watcher.
const SeenModal& ModalWatcher::finish() {
  stop_ = true;
  if (watcher_.joinable()) watcher_.join();
  return seen_;
}

// Posted, not sent, so the watcher's thread doesn't wait while the box closes.
void pressOk(SeenModal& box) { PostMessageW(box.window, WM_COMMAND, IDOK, 0); }

void escapeMenu(SeenModal&) { sendKey(VK_ESCAPE); }

// The command is captured by value because the action runs long after this call has returned.
ModalWatcher::Action chooseMenuItem(UINT command) {
  return [command](SeenModal& menu) {
    // A click on the item, not arrows to it: the menu may open under the
    // pointer, and the pointer's own highlight would race the arrow keys.
    int position = -1;
    for (int i = 0; i < GetMenuItemCount(menu.menu); ++i) {
      if (GetMenuItemID(menu.menu, i) == command) position = i;
    }
    RECT item{};
    // Without an item to click, the menu is still closed, or its loop would hold the test thread
    // forever.
    if (position < 0 ||
        !GetMenuItemRect(menu.window, menu.menu, static_cast<UINT>(position), &item)) {
      sendKey(VK_ESCAPE);
      return;
    }
    // GetMenuItemRect answers in screen coordinates, which is what sendClickAt takes.
    sendClickAt(POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2},
                MouseButton::kLeft);
  };
}

// Presses the modifiers in order and releases them in reverse: Ctrl and Shift with X go as Ctrl,
// Shift and X down, then X, Shift and Ctrl up. One SendInput call for all keeps other input from
// slipping in between.
void sendKey(WORD virtualKey, const std::vector<WORD>& modifiers) {
  std::vector<INPUT> inputs;
  for (WORD modifier : modifiers) inputs.push_back(keyInput(modifier, false));
  inputs.push_back(keyInput(virtualKey, false));
  inputs.push_back(keyInput(virtualKey, true));
  for (auto it = modifiers.end(); it != modifiers.begin();) inputs.push_back(keyInput(*--it, true));
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Sends the characters themselves, so the keyboard layout doesn't matter. They become WM_CHAR only
// through TranslateMessage in the pump. A character outside the basic plane goes as its two UTF-16
// units.
void sendText(std::wstring_view text) {
  std::vector<INPUT> inputs;
  for (wchar_t character : text) {
    for (bool up : {false, true}) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = character;
      input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
      inputs.push_back(input);
    }
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// `at` counts in pixels from the top left corner of the control's whole window, border included;
// without it the click lands in the middle.
void sendClick(HWND control, MouseButton button, std::optional<POINT> at, int clicks) {
  RECT bounds{};
  GetWindowRect(control, &bounds);
  const int x = at ? bounds.left + at->x : (bounds.left + bounds.right) / 2;
  const int y = at ? bounds.top + at->y : (bounds.top + bounds.bottom) / 2;
  sendClickAt(POINT{x, y}, button, clicks);
}

namespace {

// A move of the pointer to `onScreen`, to which a click may be added.
INPUT pointerMove(POINT onScreen) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  // Absolute coordinates run from 0 to 65535 across the screen; the extra
  // unit keeps the rounding from landing one pixel short.
  input.mi.dx = MulDiv(onScreen.x, 65536, GetSystemMetrics(SM_CXSCREEN)) + 1;
  // On a screen 1080 pixels high, y = 270 becomes 270 * 65536 / 1080 + 1 = 16385.
  input.mi.dy = MulDiv(onScreen.y, 65536, GetSystemMetrics(SM_CYSCREEN)) + 1;
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  return input;
}

}  // namespace

void sendPointerTo(POINT onScreen) {
  INPUT input = pointerMove(onScreen);
  SendInput(1, &input, sizeof(INPUT));
}

void sendClickAt(POINT onScreen, MouseButton button, int clicks) {
  // Every entry starts as a copy of the move, and the button flags are added to it, so each press
  // and release carries the position too. Two clicks make five entries: move, down, up, down, up.
  std::vector<INPUT> inputs(1 + 2 * static_cast<std::size_t>(clicks), pointerMove(onScreen));
  const bool left = button == MouseButton::kLeft;
  for (std::size_t i = 1; i < inputs.size(); i += 2) {
    inputs[i].mi.dwFlags |= left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN;
    inputs[i + 1].mi.dwFlags |= left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP;
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Win32WindowTest

void Win32WindowTest::SetUp() {
  prepareProcess();
  dir_ = newTestFolder();
  settingsPath_ = dir_ / L"tallyvon.ini";
  // Clears out what an earlier test left in the thread's queue. The pump must come before
  // forgetQuit(), since it may itself pick up a WM_QUIT.
  pump();
  pump_.forgetQuit();
}

void Win32WindowTest::TearDown() {
  // Form1 and current_ point into what form_ owns, so they are cleared before it is destroyed. The
  // pump afterwards takes the messages that the closing window left behind.
  Form1 = nullptr;
  current_ = nullptr;
  form_.reset();
  pump();
  pump_.forgetQuit();
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

// An empty `ini` writes no file, so in a fresh folder the window starts without settings.
Win32Window& Win32WindowTest::open(const std::string& ini, int showCommand) {
  if (!ini.empty()) writeSettings(ini);
  form_ = std::make_unique<Win32Window>(utf8(settingsPath_.wstring()));
  current_ = form_.get();
  Form1 = &form_->form();
  form_->show(showCommand);
  SetForegroundWindow(form_->handle());
  // SendInput reaches only the focused control of the foreground window, and both may settle some
  // time after show(), so they are waited for.
  const bool ready = pump_.runUntil([&] {
    return GetForegroundWindow() == form_->handle() && GetFocus() == form_->control("e1");
  });
  // An EXPECT because a function that returns a value can't use ASSERT; the test goes on, and its
  // later failures follow from this one.
  EXPECT_TRUE(ready) << "the window did not come to the foreground with the focus on e1";
  return *form_;
}

// Only builds the text, to be passed to open(). views(true, false, 300) gives width=300, OnKey=1
// and OnMem=0.
std::string Win32WindowTest::views(bool keypad, bool memory, int width) {
  return "[Window]\r\nLeft=100\r\nTop=50\r\nwidth=" + std::to_string(width) +
         "\r\nOnTop=0\r\nOnKey=" + (keypad ? "1" : "0") + "\r\nOnMem=" + (memory ? "1" : "0") +
         "\r\n";
}

// Returns when the window has handled the key. If the key opens a modal, a ModalWatcher must
// already exist, or the pump stays in the modal's loop.
void Win32WindowTest::key(WORD virtualKey, const std::vector<WORD>& modifiers) {
  sendKey(virtualKey, modifiers);
  pump();
}

void Win32WindowTest::type(std::wstring_view text) {
  sendText(text);
  pump();
}

std::string Win32WindowTest::focused() const { return std::string(form_->nameOf(GetFocus())); }

void Win32WindowTest::focus(std::string_view control) {
  SetFocus(window(control));
  pump();
}

std::wstring Win32WindowTest::text(HWND control) {
  const int length = GetWindowTextLengthW(control);
  std::wstring result(static_cast<std::size_t>(length) + 1, L'\0');
  result.resize(static_cast<std::size_t>(GetWindowTextW(control, result.data(), length + 1)));
  return result;
}

// The copy supplies the closing null that a string_view may lack. Setting a text puts the caret at
// its start, so it is moved to the end for later typing to append.
void Win32WindowTest::setText(HWND control, std::wstring_view value) {
  SetWindowTextW(control, std::wstring(value).c_str());
  const int end = GetWindowTextLengthW(control);
  SendMessageW(control, EM_SETSEL, end, end);
}

bool Win32WindowTest::checked(std::string_view item) const {
  return (GetMenuState(form_->popupMenu(), form_->menuCommand(item), MF_BYCOMMAND) & MF_CHECKED) !=
         0;
}

SIZE Win32WindowTest::clientPixels() const {
  RECT client{};
  GetClientRect(form_->handle(), &client);
  return {client.right - client.left, client.bottom - client.top};
}

RECT Win32WindowTest::frame() const {
  RECT bounds{};
  GetWindowRect(form_->handle(), &bounds);
  return bounds;
}

RECT Win32WindowTest::placeInClient(std::string_view control) const {
  RECT bounds{};
  GetWindowRect(window(control), &bounds);
  // Counting 2 points converts both corners of the rectangle at once, from the screen to the
  // window's client area.
  MapWindowPoints(nullptr, form_->handle(), reinterpret_cast<POINT*>(&bounds), 2);
  return bounds;
}

namespace {

// The frame Windows draws around a window of that style at `pixelsPerInch`
// (AdjustWindowRectExForDpi, Windows 10's).
SIZE frameAt(HWND window, int pixelsPerInch) {
  using ForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  // Looked up at run time because a Windows without this function could not start a program that
  // imports it directly.
  const auto forDpi = reinterpret_cast<ForDpi>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
  // An empty rectangle grows by exactly the frame: -8 on the left and 8 on the right make a width
  // of 16. Without the function the result is 0 by 0.
  RECT frame{0, 0, 0, 0};
  if (forDpi != nullptr) {
    forDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
           static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)),
           static_cast<UINT>(pixelsPerInch));
  }
  return {frame.right - frame.left, frame.bottom - frame.top};
}

}  // namespace

// Plays both halves of a change of density: asks the window for its size at the new one, then
// tells it of the change with a rectangle to move to. Returns the client size that the window
// asked for, to compare with what it really got.
SIZE Win32WindowTest::moveToDensity(int pixelsPerInch, std::optional<POINT> place) {
  HWND window = form_->handle();
  SIZE asked{0, 0};
  SendMessageW(window, WM_GETDPISCALEDSIZE, static_cast<WPARAM>(pixelsPerInch),
               reinterpret_cast<LPARAM>(&asked));
  const SIZE border = frameAt(window, pixelsPerInch);
  const SIZE client{asked.cx - border.cx, asked.cy - border.cy};
  // Wine draws the frame of its own one density whatever the window's, so
  // the rectangle that Windows would suggest is made around that frame.
  const RECT outer = frame();
  const SIZE inner = clientPixels();
  const POINT at = place.value_or(POINT{outer.left, outer.top});
  // Asked for 816 with a border of 16, the client is 800 wide; if the frame really drawn takes 8,
  // the suggested rectangle is 808 wide.
  RECT suggested{at.x, at.y, at.x + client.cx + (outer.right - outer.left) - inner.cx,
                 at.y + client.cy + (outer.bottom - outer.top) - inner.cy};
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(pixelsPerInch, pixelsPerInch),
               reinterpret_cast<LPARAM>(&suggested));
  pump();
  return client;
}

Win32WindowTest::TrackLimits Win32WindowTest::trackLimits() const {
  // Windows' defaults first, as it fills them in before it asks.
  MINMAXINFO info{};
  // Kept aside so that the last field returned can tell whether the window left the maximum width
  // at the system's value.
  const POINT systemMaximum{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  info.ptMaxTrackSize = systemMaximum;
  SendMessageW(form_->handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  // The message speaks of whole windows; taking off the frame turns the limits into client sizes.
  RECT none{0, 0, 0, 0};
  AdjustWindowRectEx(&none, static_cast<DWORD>(GetWindowLongPtrW(form_->handle(), GWL_STYLE)),
                     FALSE, static_cast<DWORD>(GetWindowLongPtrW(form_->handle(), GWL_EXSTYLE)));
  const LONG frameWidth = none.right - none.left;
  const LONG frameHeight = none.bottom - none.top;
  return {{info.ptMinTrackSize.x - frameWidth, info.ptMinTrackSize.y - frameHeight},
          {info.ptMaxTrackSize.x - frameWidth, info.ptMaxTrackSize.y - frameHeight},
          info.ptMaxTrackSize.x == systemMaximum.x};
}

bool Win32WindowTest::hasStyle(std::string_view control, LONG_PTR style) const {
  // Compared with the whole mask, so that of several bits asked for, every one must be set.
  return (GetWindowLongPtrW(window(control), GWL_STYLE) & style) == style;
}

bool Win32WindowTest::settingsFileExists() const { return std::filesystem::exists(settingsPath_); }

// Binary mode keeps the line ends as they were written. A missing file gives an empty string, as
// an empty file does; settingsFileExists() tells them apart.
std::string Win32WindowTest::settingsBytes() const {
  std::ifstream file(settingsPath_, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Drops a closing carriage return and blank lines but keeps the order, so the lines compare equal
// whichever line ends the file has.
std::vector<std::string> Win32WindowTest::settingsLines() const {
  std::vector<std::string> lines;
  std::istringstream in(settingsBytes());
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// Replaces the whole file. In text mode the "\r\n" from views() would be written as "\r\r\n". The
// stream closes on return, before open() builds the window that reads it.
void Win32WindowTest::writeSettings(const std::string& bytes) const {
  std::ofstream file(settingsPath_, std::ios::binary);
  file << bytes;
}

}  // namespace tallyvon::win32
