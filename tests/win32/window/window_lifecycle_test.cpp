// Start-up, the settings file, the close paths, the error box and the
// regional settings of the native window.

#include <windowsx.h>

#include "engine/decimal_separator.h"
#include "tests/common/first_run_settings.h"
#include "tests/win32/window/window_fixture.h"
#include "window/form/view_modes.h"

namespace tallyvon::win32 {
namespace {

using Lines = std::vector<std::string>;

class LifecycleTest : public Win32WindowTest {
 protected:
  // The window is gone and the message loop would end.
  bool closed() const { return !IsWindow(handle_) && pump_.quitPosted(); }

  Win32Window& start(const std::string& ini = {}, int showCommand = SW_SHOWNORMAL) {
    Win32Window& form = open(ini, showCommand);
    handle_ = form.handle();
    return form;
  }

  HWND handle_ = nullptr;
};

TEST_F(LifecycleTest, FirstStartShowsTheTopRowWithTheFocusOnTheInputLine) {
  Win32Window& form = start();
  EXPECT_EQ(text(form.handle()), L"Tallyvon");
  EXPECT_EQ(frame().left, 664);
  EXPECT_EQ(frame().top, 18);
  EXPECT_EQ(clientPixels().cx, 300);
  EXPECT_EQ(clientPixels().cy, 30);
  EXPECT_EQ(GetFocus(), form.control("e1"));
  const LONG_PTR style = GetWindowLongPtrW(form.handle(), GWL_STYLE);
  EXPECT_EQ(style & WS_MAXIMIZEBOX, 0);
  EXPECT_NE(style & WS_MINIMIZEBOX, 0);
  EXPECT_EQ(GetWindowLongPtrW(form.handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  EXPECT_FALSE(checked("popFront") || checked("popKey") || checked("popMem"));
  EXPECT_FALSE(IsWindowVisible(form.control("p2")));
  EXPECT_FALSE(settingsFileExists());  // reading creates no file
}

TEST_F(LifecycleTest, CloseMessageWritesTheFirstRunFile) {
  Win32Window& form = start();
  SendMessageW(form.handle(), WM_CLOSE, 0, 0);
  pump();
  EXPECT_TRUE(closed());
  EXPECT_EQ(settingsBytes(), testing::firstRunSettingsFile());
}

// A close message comes out of the queue before keyboard input still
// waiting in it (a window manager's close under Wine right after typing):
// the keys reach their field before the close saves it.
TEST_F(LifecycleTest, KeysTypedBeforeACloseAreSavedWithIt) {
  Win32Window& form = start(bothViews());
  focus("s3");
  sendText(L"note 1");
  PostMessageW(form.handle(), WM_CLOSE, 0, 0);
  pump();
  ASSERT_TRUE(closed());
  EXPECT_NE(settingsBytes().find("memory3=note 1\r\n"), std::string::npos) << settingsBytes();
}

TEST_F(LifecycleTest, SavedSettingsComeBackAndTheCloseItemSavesThem) {
  Win32Window& form = start(
      "[Window]\r\nLeft=100\r\nTop=50\r\nwidth=420\r\nOnTop=1\r\nOnKey=1\r\nOnMem=1\r\n"
      "[Memory]\r\nMemory2=12.5\r\n");
  EXPECT_EQ(frame().left, 100);
  EXPECT_EQ(frame().top, 50);
  EXPECT_EQ(clientPixels().cx, 420);
  EXPECT_EQ(clientPixels().cy, kKeypadClientHeight);
  EXPECT_TRUE(checked("popFront") && checked("popKey") && checked("popMem"));
  EXPECT_NE(GetWindowLongPtrW(form.handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  EXPECT_TRUE(IsWindowVisible(form.control("s2")));
  EXPECT_EQ(text(form.control("s2")), L"12.5");
  EXPECT_EQ(text(form.control("s1")), L"");

  // "閉じる" chosen in the popup menu of the result panel.
  ModalWatcher watcher(L"#32768", chooseMenuItem(form.menuCommand("Close2")));
  SendMessageW(form.control("pAns"), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(form.control("pAns")),
               -1);
  pump_.runUntil([&] { return closed(); });
  EXPECT_TRUE(watcher.finish().shown);
  EXPECT_TRUE(closed());
  EXPECT_EQ(settingsLines(),
            testing::followedBy({"[Window]", "Left=100", "Top=50", "width=420", "OnTop=1",
                                 "OnKey=1", "OnMem=1", "[Memory]", "Memory2=12.5", "memory1="},
                                testing::memoryLineList({}, 3)));
}

enum class CloseBy { kCloseMessage, kAltF4, kSystemMenu, kCloseItem };

struct CloseCase {
  const char* name;
  CloseBy by;
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class ClosePathTest : public LifecycleTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosePathTest, SavesOnceAndEndsTheLoop) {
  Win32Window& form = start(bothViews(320));
  setText(form.control("s1"), L"4");
  switch (GetParam().by) {
    case CloseBy::kCloseMessage: PostMessageW(form.handle(), WM_CLOSE, 0, 0); break;
    case CloseBy::kAltF4: sendKey(VK_F4, {VK_MENU}); break;
    case CloseBy::kSystemMenu: PostMessageW(form.handle(), WM_SYSCOMMAND, SC_CLOSE, 0); break;
    case CloseBy::kCloseItem: form.form().chooseMenuItem("Close2"); break;
  }
  EXPECT_TRUE(pump_.runUntil([&] { return closed(); }));
  EXPECT_EQ(settingsLines(), testing::followedBy({"[Window]", "Left=100", "Top=50", "width=320",
                                                  "OnTop=0", "OnKey=1", "OnMem=1", "[Memory]"},
                                                 testing::memoryLineList({"4"})));
}

INSTANTIATE_TEST_SUITE_P(Paths, ClosePathTest,
                         ::testing::Values(CloseCase{"CloseMessage", CloseBy::kCloseMessage},
                                           CloseCase{"AltF4", CloseBy::kAltF4},
                                           CloseCase{"SystemMenu", CloseBy::kSystemMenu},
                                           CloseCase{"CloseItem", CloseBy::kCloseItem}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StateCase {
  const char* name;
  int startCommand;               // the show command the program starts with
  std::vector<int> showCommands;  // given to the window once it is shown
  bool (*inState)(const Win32Window&);
};

void PrintTo(const StateCase& c, std::ostream* out) { *out << c.name; }

bool iconic(const Win32Window& form) { return IsIconic(form.handle()) != FALSE; }
// Under Wine a start maximised is not Windows' maximise (show).
bool maximized(const Win32Window& form) { return form.maximized(); }
bool normal(const Win32Window& form) { return !iconic(form) && !form.maximized(); }

class WindowStateTest : public LifecycleTest, public ::testing::WithParamInterface<StateCase> {};

// The file keeps the window as it comes back: its normal place and width.
// A start maximised by its show command stays so, across the screen at the
// views' height; a maximise later, which the window has no box for, is taken
// back.
TEST_P(WindowStateTest, SavesTheNormalPlaceAndWidth) {
  Win32Window& form = start(bothViews(340), GetParam().startCommand);
  for (int command : GetParam().showCommands) ShowWindow(form.handle(), command);
  ASSERT_TRUE(pump_.runUntil([&] { return GetParam().inState(form); }));
  pump();
  ASSERT_TRUE(GetParam().inState(form));
  if (GetParam().inState == maximized) {
    MONITORINFO screen{};
    screen.cbSize = sizeof(screen);
    GetMonitorInfoW(MonitorFromWindow(form.handle(), MONITOR_DEFAULTTONEAREST), &screen);
    EXPECT_EQ(clientPixels().cx, screen.rcWork.right - screen.rcWork.left);
    EXPECT_EQ(clientPixels().cy, form.form().sizeLimits().maxHeight);
  }
  PostMessageW(form.handle(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(pump_.runUntil([&] { return closed(); }));
  const Lines lines = settingsLines();
  ASSERT_EQ(lines.size(), testing::firstRunSettingsLines().size());
  EXPECT_EQ(lines[1], "Left=100");
  EXPECT_EQ(lines[2], "Top=50");
  EXPECT_EQ(lines[3], "width=340");
}

INSTANTIATE_TEST_SUITE_P(
    States, WindowStateTest,
    ::testing::Values(
        StateCase{"Minimised", SW_SHOWNORMAL, {SW_MINIMIZE}, iconic},
        StateCase{"MaximisedLater", SW_SHOWNORMAL, {SW_MAXIMIZE}, normal},
        StateCase{"StartedMaximised", SW_SHOWMAXIMIZED, {}, maximized},
        StateCase{"StartedMaximisedThenMinimised", SW_SHOWMAXIMIZED, {SW_MINIMIZE}, iconic}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, MemoryTextsInUtf8AreShownAndKept) {
  Win32Window& form = start(bothViews() + "[Memory]\r\nMemory1=\xE9\x9B\xBB\xE5\x8D\x93\r\n");
  EXPECT_EQ(text(form.control("s1")), L"\u96FB\u5353");
  focus("s3");
  type(L"\u96FB\u5353 2");
  EXPECT_EQ(text(form.control("s3")), L"\u96FB\u5353 2");
  PostMessageW(form.handle(), WM_CLOSE, 0, 0);
  pump();
  ASSERT_TRUE(closed());
  const Lines lines = settingsLines();
  ASSERT_EQ(lines.size(), testing::firstRunSettingsLines().size());
  EXPECT_EQ(lines[8], "Memory1=\xE9\x9B\xBB\xE5\x8D\x93");
  EXPECT_EQ(lines[9], "memory2=");
  EXPECT_EQ(lines[10], "memory3=\xE9\x9B\xBB\xE5\x8D\x93 2");
}

TEST_F(LifecycleTest, EndOfTheSessionClosesWithoutSaving) {
  const std::string saved = views(true, false, 333);
  Win32Window& form = start(saved);
  key(VK_TAB);
  key('M', {VK_CONTROL});  // changed, but not to be saved
  ASSERT_TRUE(checked("popMem"));
  // Asked first, then told that the session ends.
  EXPECT_EQ(SendMessageW(form.handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
  EXPECT_TRUE(IsWindow(form.handle()));
  SendMessageW(form.handle(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  pump();
  EXPECT_TRUE(closed());
  EXPECT_EQ(settingsBytes(), saved);
}

TEST_F(LifecycleTest, SessionThatGoesOnLeavesTheWindowOpen) {
  Win32Window& form = start();
  SendMessageW(form.handle(), WM_QUERYENDSESSION, 0, 0);
  SendMessageW(form.handle(), WM_ENDSESSION, FALSE, 0);
  pump();
  EXPECT_TRUE(IsWindow(form.handle()));
  EXPECT_FALSE(pump_.quitPosted());
  EXPECT_FALSE(settingsFileExists());
}

TEST_F(LifecycleTest, FailedSaveShowsTheErrorAndKeepsTheWindowOpen) {
  // A folder that does not exist: nothing can be written there.
  useSettingsPath(dir_ / L"missing" / L"tallyvon.ini");
  Win32Window& form = start(std::string{});
  type(L"1+1");
  const std::wstring message = settingsFile().wstring() + L" に書き込めません.";
  for (int attempt = 0; attempt < 2; ++attempt) {
    ModalWatcher watcher(L"#32770", pressOk);
    if (attempt == 0) {
      PostMessageW(form.handle(), WM_CLOSE, 0, 0);
    } else {
      form.form().chooseMenuItem("Close2");  // each further close tries again
    }
    pump();
    const SeenModal& box = watcher.finish();
    ASSERT_TRUE(box.shown) << "attempt " << attempt;
    EXPECT_EQ(box.caption, expectedApplicationTitle());
    ASSERT_FALSE(box.texts.empty());
    std::wstring shown = box.texts.back();
    std::erase(shown, L'\r');
    std::erase(shown, L'\n');
    EXPECT_EQ(utf8(shown), utf8(message));
    EXPECT_FALSE(box.ownerEnabled);
    EXPECT_TRUE(IsWindowVisible(form.handle()));
    EXPECT_FALSE(pump_.quitPosted());
  }
  // Still usable, with the focus where it was.
  EXPECT_EQ(focused(), "e1");
  key(VK_RETURN);
  EXPECT_EQ(text(form.control("l1")), L"2");
  // Once the folder exists, the close goes through.
  std::filesystem::create_directory(dir_ / L"missing");
  PostMessageW(form.handle(), WM_CLOSE, 0, 0);
  pump();
  EXPECT_TRUE(closed());
  EXPECT_EQ(settingsLines().size(), testing::firstRunSettingsLines().size());
}

// Every character of a message that fits is drawn: the box's lines take no
// prefix characters, each line is as tall as the font's lines with their
// descent, and the font draws '_' and '&' where they stand; the lines do
// not scroll, and their area is as tall as they are.
struct DrawnCharacter {
  wchar_t character = 0;
  bool found = false;
  bool insideTheArea = false;  // its whole cell lies in the lines' client area
  bool inked = false;          // its cell holds more than the background
};

TEST_F(LifecycleTest, ErrorBoxOfAPathDrawsEveryCharacterWithoutScrolling) {
  useSettingsPath(dir_ / L"ro_W&x" / L"tallyvon.ini");
  Win32Window& form = start(std::string{});
  type(L"1");
  std::vector<DrawnCharacter> drawn{{L'_'}, {L'&'}};
  bool scrolls = true;
  int lineCount = 0;
  int lineHeight = 0;
  int areaHeight = 0;
  ModalWatcher watcher(L"#32770", [&](SeenModal& box) {
    HWND lines = FindWindowExW(box.window, nullptr, L"Edit", nullptr);
    if (lines != nullptr) {
      UpdateWindow(lines);
      const std::wstring shown = text(lines);
      RECT area{};
      GetClientRect(lines, &area);
      HDC dc = GetDC(lines);
      const HGDIOBJ before =
          SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(lines, WM_GETFONT, 0, 0)));
      TEXTMETRICW metrics{};
      GetTextMetricsW(dc, &metrics);
      scrolls = (GetWindowLongPtrW(lines, GWL_STYLE) & WS_VSCROLL) != 0;
      lineCount = static_cast<int>(SendMessageW(lines, EM_GETLINECOUNT, 0, 0));
      lineHeight = metrics.tmHeight;
      areaHeight = area.bottom - area.top;
      for (DrawnCharacter& c : drawn) {
        const auto at = shown.find(c.character);
        if (at == std::wstring::npos) continue;
        c.found = true;
        const auto position = static_cast<DWORD>(SendMessageW(lines, EM_POSFROMCHAR, at, 0));
        SIZE size{};
        GetTextExtentPoint32W(dc, &c.character, 1, &size);
        const RECT cell{GET_X_LPARAM(position), GET_Y_LPARAM(position),
                        GET_X_LPARAM(position) + size.cx,
                        GET_Y_LPARAM(position) + metrics.tmHeight};
        c.insideTheArea = cell.left >= area.left && cell.top >= area.top &&
                          cell.right <= area.right && cell.bottom <= area.bottom;
        const COLORREF background = GetPixel(dc, cell.left, cell.top);
        for (LONG y = cell.top; y < cell.bottom && !c.inked; ++y) {
          for (LONG x = cell.left; x < cell.right && !c.inked; ++x) {
            c.inked = GetPixel(dc, x, y) != background;
          }
        }
      }
      SelectObject(dc, before);
      ReleaseDC(lines, dc);
    }
    pressOk(box);
  });
  PostMessageW(form.handle(), WM_CLOSE, 0, 0);
  pump();
  ASSERT_TRUE(watcher.finish().shown);
  for (const DrawnCharacter& c : drawn) {
    SCOPED_TRACE(utf8(std::wstring(1, c.character)));
    ASSERT_TRUE(c.found);
    EXPECT_TRUE(c.insideTheArea);
    EXPECT_TRUE(c.inked);
  }
  EXPECT_FALSE(scrolls);
  ASSERT_GE(lineCount, 1);
  EXPECT_GE(areaHeight, lineCount * lineHeight);
  EXPECT_LT(areaHeight, (lineCount + 1) * lineHeight);
}

// A window of another thread in the front, as another program's would be.
class WindowInFront {
 public:
  WindowInFront() {
    thread_ = std::thread([this] {
      HWND window =
          CreateWindowExW(0, L"STATIC", L"in front", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 200,
                          100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
      SetForegroundWindow(window);
      window_ = window;
      MSG message;
      while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == kComeToFront) {
          SetForegroundWindow(window);
        } else {
          DispatchMessageW(&message);
        }
      }
      DestroyWindow(window);
    });
    while (window_ == nullptr) std::this_thread::yield();
    threadId_ = GetWindowThreadProcessId(window_, nullptr);
  }
  ~WindowInFront() {
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }
  HWND handle() const { return window_; }

  // Whether it is in the front; asks again to come there when not. A busy
  // window manager may have passed over the first request, made while the
  // program's own window was still being activated.
  bool inFront() {
    if (GetForegroundWindow() == window_) return true;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastAsked_ > std::chrono::milliseconds(500)) {
      PostThreadMessageW(threadId_, kComeToFront, 0, 0);
      lastAsked_ = now;
    }
    return false;
  }

 private:
  static constexpr UINT kComeToFront = WM_APP + 1;
  std::atomic<HWND> window_{nullptr};
  DWORD threadId_ = 0;
  std::thread thread_;
  std::chrono::steady_clock::time_point lastAsked_ = std::chrono::steady_clock::now();
};

TEST_F(LifecycleTest, ErrorBoxWhileAnotherWindowIsInFrontBelongsToTheProgramsWindow) {
  useSettingsPath(dir_ / L"missing" / L"tallyvon.ini");
  Win32Window& form = start();
  WindowInFront other;
  ASSERT_TRUE(pump_.runUntil([&] { return other.inFront(); }));
  bool otherEnabled = false;
  ModalWatcher watcher(L"#32770", [&](SeenModal& box) {
    otherEnabled = IsWindowEnabled(other.handle()) != FALSE;
    pressOk(box);
  });
  // As the task bar's close does it, while the window is in the back.
  PostMessageW(form.handle(), WM_CLOSE, 0, 0);
  pump();
  const SeenModal& box = watcher.finish();
  ASSERT_TRUE(box.shown);
  EXPECT_EQ(box.owner, form.handle());
  EXPECT_FALSE(box.ownerEnabled);
  EXPECT_TRUE(otherEnabled);  // another program's window is none of its business
  EXPECT_TRUE(IsWindowEnabled(form.handle()));
  EXPECT_TRUE(IsWindowEnabled(other.handle()));
}

TEST_F(LifecycleTest, FocusComesBackWhenTheWindowIsActiveAgain) {
  Win32Window& form = start(bothViews());
  focus("bs2c");
  // Another window comes to the front, then goes away again.
  HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                               200, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(other, nullptr);
  SetForegroundWindow(other);
  EXPECT_TRUE(pump_.runUntil([&] { return GetForegroundWindow() == other; }));
  EXPECT_NE(GetFocus(), form.control("bs2c"));
  DestroyWindow(other);
  EXPECT_TRUE(pump_.runUntil([&] { return GetForegroundWindow() == form.handle(); }));
  EXPECT_EQ(focused(), "bs2c");
  key('Q', {VK_CONTROL});  // the shortcuts act on the memory button again
  EXPECT_TRUE(checked("popFront"));
}

struct ErrorCase {
  const char* name;
  int tabs;  // from e1
  const char* focusedField;
};

void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

class ErrorBoxTest : public LifecycleTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ErrorBoxTest, ShowsTheMessageWithItsPointAndGivesTheFocusBack) {
  Win32Window& form = start(bothViews());
  type(L"1/0");
  for (int i = 0; i < GetParam().tabs; ++i) key(VK_TAB);
  ASSERT_EQ(focused(), GetParam().focusedField);
  ModalWatcher watcher(L"#32770", pressOk);
  key(VK_RETURN);  // returns once the box is closed
  const SeenModal& box = watcher.finish();
  ASSERT_TRUE(box.shown);
  EXPECT_EQ(box.owner, form.handle());
  EXPECT_FALSE(box.ownerEnabled);  // modal: the window takes no input meanwhile
  EXPECT_EQ(box.caption, expectedApplicationTitle());
  ASSERT_FALSE(box.texts.empty());
  EXPECT_EQ(box.texts.back(), L"0 による浮動小数点数除算.");
  pump_.runUntil([&] { return GetForegroundWindow() == form.handle(); });
  EXPECT_TRUE(IsWindowEnabled(form.handle()));
  EXPECT_EQ(focused(), GetParam().focusedField);
  EXPECT_EQ(text(form.control("e1")), L"1/0");
  // The loop goes on: the next line is evaluated.
  setText(form.control("e1"), L"6/3");
  key(VK_RETURN);
  EXPECT_EQ(text(form.control("l1")), L"2");
}

INSTANTIATE_TEST_SUITE_P(Fields, ErrorBoxTest,
                         ::testing::Values(ErrorCase{"InputLine", 0, "e1"},
                                           ErrorCase{"ResultField", 1, "l1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The user's decimal symbol, changed for the test and put back after it.
class DecimalSymbol {
 public:
  DecimalSymbol() {
    wchar_t symbol[8] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 8);
    original_ = symbol;
  }
  ~DecimalSymbol() {
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, original_.c_str());
    readDecimalSeparatorFromLocale();
  }
  bool set(const wchar_t* symbol) {
    return SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol) != FALSE;
  }
  const std::wstring& original() const { return original_; }

 private:
  std::wstring original_;
};

TEST_F(LifecycleTest, DecimalSymbolIsReadAgainWhenTheRegionalSettingsChange) {
  Win32Window& form = start();
  DecimalSymbol symbol;
  if (symbol.original() != L".") GTEST_SKIP() << "the user's decimal symbol is not '.'";
  if (!symbol.set(L",")) GTEST_SKIP() << "the decimal symbol cannot be changed here";
  SendMessageW(form.handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
  type(L"1,5+1");
  key(VK_RETURN);
  EXPECT_EQ(text(form.control("l1")), L"2,5");
  // Another setting's change reads nothing.
  ASSERT_TRUE(symbol.set(L"."));
  SendMessageW(form.handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment"));
  key(VK_RETURN);
  EXPECT_EQ(text(form.control("l1")), L"2,5");
  SendMessageW(form.handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
  setText(form.control("e1"), L"1.5+1");
  key(VK_RETURN);
  EXPECT_EQ(text(form.control("l1")), L"2.5");
}

// The numeric keypad's decimal key types the symbol in use, whatever the
// keyboard layout gives it; in the result field it types nothing.
TEST_F(LifecycleTest, KeypadDecimalKeyTypesTheSymbolInUse) {
  Win32Window& form = start();
  DecimalSymbol symbol;
  if (!symbol.set(L",")) GTEST_SKIP() << "the decimal symbol cannot be changed here";
  SendMessageW(form.handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
  type(L"1");
  key(VK_DECIMAL);
  type(L"5*2");
  key(VK_RETURN);
  EXPECT_EQ(text(form.control("e1")), L"1,5*2");
  EXPECT_EQ(text(form.control("l1")), L"3");
  key(VK_TAB);
  key(VK_DECIMAL);
  EXPECT_EQ(text(form.control("l1")), L"3");
}

}  // namespace
}  // namespace tallyvon::win32

namespace tallyvon::win32 {
namespace {

// A field that loses the keyboard to the error box keeps its selection: it
// comes back as the user left it.
TEST_F(LifecycleTest, ResultFieldKeepsItsSelectionAcrossTheErrorBox) {
  Win32Window& form = start(bothViews());
  type(L"1/4");
  key(VK_RETURN);
  ASSERT_EQ(text(form.control("l1")), L"0.25");
  setText(form.control("e1"), L"1/0");
  key(VK_TAB);
  ASSERT_EQ(focused(), "l1");
  SendMessageW(form.control("l1"), EM_SETSEL, 2, 4);
  ModalWatcher watcher(L"#32770", pressOk);
  key(VK_RETURN);  // Enter in the result field evaluates the input line
  ASSERT_TRUE(watcher.finish().shown);
  pump_.runUntil([&] { return GetForegroundWindow() == form.handle(); });
  EXPECT_EQ(focused(), "l1");
  DWORD start = 0, end = 0;
  SendMessageW(form.control("l1"), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 2u);
  EXPECT_EQ(end, 4u);
}

// Memory texts that another program wrote in the system's code page, or
// with a NUL byte, go back into the file byte for byte when the user left
// them alone. Each row runs where the system's ANSI code page is its own
// (the Japanese rows in the test command's Japanese prefix).
struct CodePageCase {
  const char* name;
  unsigned codePage;  // 0: any
  std::string bytes;
  std::wstring shown;
};

void PrintTo(const CodePageCase& c, std::ostream* out) { *out << c.name; }

class CodePageMemoryTest : public LifecycleTest,
                           public ::testing::WithParamInterface<CodePageCase> {
 protected:
  // The settings file's line of the second slot after the close.
  std::string savedMemory2() {
    const Lines lines = settingsLines();
    const auto saved = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.starts_with("memory2=");
    });
    return saved != lines.end() ? *saved : "(no memory2 line)";
  }
};

TEST_P(CodePageMemoryTest, UntouchedTextIsSavedByteForByte) {
  const CodePageCase& c = GetParam();
  if (c.codePage != 0 && c.codePage != GetACP()) {
    GTEST_SKIP() << "the ANSI code page is " << GetACP();
  }
  Win32Window& form = start(bothViews() + "[Memory]\r\nmemory2=" + c.bytes + "\r\n");
  EXPECT_EQ(text(form.control("s2")), c.shown);
  PostMessageW(form.handle(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(pump_.runUntil([&] { return closed(); }));
  EXPECT_EQ(savedMemory2(), "memory2=" + c.bytes);
}

// What the slot shows is what "∧" puts into the input line; the same text
// stored into the slot again still goes back as the file's bytes.
TEST_P(CodePageMemoryTest, RecallPutsTheShownTextAndAStoreOfItKeepsTheBytes) {
  const CodePageCase& c = GetParam();
  if (c.codePage != 0 && c.codePage != GetACP()) {
    GTEST_SKIP() << "the ANSI code page is " << GetACP();
  }
  Win32Window& form = start(bothViews() + "[Memory]\r\nmemory2=" + c.bytes + "\r\n");
  ASSERT_EQ(text(form.control("s2")), c.shown);
  type(L"1+");
  sendClick(form.control("bs2b"), MouseButton::kLeft);
  // A key takes the focus when clicked.
  ASSERT_TRUE(pump_.runUntil([&] { return focused() == "bs2b"; }));
  EXPECT_EQ(text(form.control("e1")), L"1+" + c.shown);
  // The result field showing that text (no evaluation gives letters).
  setText(form.control("l1"), c.shown);
  sendClick(form.control("bs2a"), MouseButton::kLeft);
  ASSERT_TRUE(pump_.runUntil([&] { return focused() == "bs2a"; }));
  EXPECT_EQ(text(form.control("s2")), c.shown);
  PostMessageW(form.handle(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(pump_.runUntil([&] { return closed(); }));
  EXPECT_EQ(savedMemory2(), "memory2=" + c.bytes);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Texts, CodePageMemoryTest,
    ::testing::Values(CodePageCase{"Latin1", 1252, "caf\xE9", L"caf\u00E9"},
                      CodePageCase{"ShiftJis", 932, "\x93\x64\x8E\x71", L"\u96FB\u5B50"},
                      CodePageCase{"ShiftJisKatakana", 932, "\x83\x81\x83\x82", L"\u30E1\u30E2"},
                      CodePageCase{"ShiftJisTrailBackslash", 932, "\x95\x5C", L"\u8868"},
                      CodePageCase{"NulByte", 0, "ab\0cd"s,
                                   L"ab\xDC00"
                                   L"cd"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallyvon::win32

namespace tallyvon::win32 {
namespace {

// Another program that opens the settings file with no sharing, as virus
// scanners, backup tools and some editors do: this test program started
// again to hold it (window_test_main.cpp).
class HeldFile {
 public:
  // Holds `path` for `milliseconds`, or until the object goes (0).
  HeldFile(const std::filesystem::path& path, int milliseconds) : path_(path) {
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(program) + L"\" --hold-without-sharing \"" +
                           path.wstring() + L"\" " + std::to_wstring(milliseconds);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &process_)) {
      CloseHandle(process_.hThread);
    }
  }
  ~HeldFile() { release(); }

  // Whether another process has the file open without sharing now.
  bool held() const {
    HANDLE file = CreateFileW(path_.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    return file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION;
  }
  bool started() const { return process_.hProcess != nullptr; }

  void release() {
    if (process_.hProcess == nullptr) return;
    TerminateProcess(process_.hProcess, 0);
    WaitForSingleObject(process_.hProcess, INFINITE);
    CloseHandle(process_.hProcess);
    process_.hProcess = nullptr;
  }

 private:
  std::filesystem::path path_;
  PROCESS_INFORMATION process_{};
};

const std::string kHeldSettings =
    "[Window]\r\nLeft=100\r\nTop=50\r\nwidth=400\r\nOnTop=0\r\nOnKey=1\r\nOnMem=1\r\n"
    "[Memory]\r\nmemory1=keep\r\nmemory2=\r\nmemory3=\r\n";

// Held for a moment at the start: the start waits, as for a held lock, and
// reads the file once it is free.
TEST_F(LifecycleTest, FileHeldForAMomentAtTheStartIsReadOnceFree) {
  writeSettings(kHeldSettings);
  HeldFile holder(settingsFile(), 1500);
  ASSERT_TRUE(holder.started());
  ASSERT_TRUE(pump_.runUntil([&] { return holder.held(); }));
  Win32Window& form = start();
  EXPECT_EQ(form.form().clientSize(), (WindowSize{400, kKeypadClientHeight}));
  EXPECT_EQ(text(form.control("s1")), L"keep");
}

// Held past the wait: the window starts as built, and the close writes only
// what the user changed, never the values the user did not see.
TEST_F(LifecycleTest, FileHeldPastTheWaitKeepsWhatTheUserDidNotChange) {
  writeSettings(kHeldSettings);
  HeldFile holder(settingsFile(), 0);
  ASSERT_TRUE(holder.started());
  ASSERT_TRUE(pump_.runUntil([&] { return holder.held(); }));
  Win32Window& form = start();
  EXPECT_EQ(form.form().clientSize(), (WindowSize{300, 30}));
  EXPECT_EQ(text(form.control("s1")), L"");
  holder.release();
  form.form().chooseMenuItem("popFront");  // the one thing the user changes
  PostMessageW(form.handle(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(pump_.runUntil([&] { return closed(); }));
  EXPECT_EQ(settingsLines(),
            (Lines{"[Window]", "Left=100", "Top=50", "width=400", "OnTop=1", "OnKey=1", "OnMem=1",
                   "[Memory]", "memory1=keep", "memory2=", "memory3="}));
}

}  // namespace
}  // namespace tallyvon::win32

namespace tallyvon::win32 {
namespace {

// A place saved on a monitor since unplugged: the window comes up on the
// screen, and the close saves it from there.
TEST_F(LifecycleTest, PlaceOffEveryScreenIsMovedOntoTheScreen) {
  Win32Window& form = start("[Window]\r\nLeft=-30000\r\nTop=-30000\r\n");
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(form.handle(), MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT outer = frame();
  EXPECT_GE(outer.left, monitor.rcWork.left);
  EXPECT_GE(outer.top, monitor.rcWork.top);
  EXPECT_LE(outer.right, monitor.rcWork.right);
  EXPECT_LE(outer.bottom, monitor.rcWork.bottom);
  PostMessageW(form.handle(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(pump_.runUntil([&] { return closed(); }));
  const Lines lines = settingsLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], "Left=" + std::to_string(outer.left));
  EXPECT_EQ(lines[2], "Top=" + std::to_string(outer.top));
}

// A place partly off the screen stays as it was saved, also where a window
// manager would pull it onto the screen when it maps the window (openbox,
// under Wine); the close saves it as it was.
TEST_F(LifecycleTest, PlacePartlyOffTheScreenIsKept) {
  Win32Window& form = start("[Window]\r\nLeft=-200\r\nTop=300\r\n");
  // Mapped and made active by the window manager, which has placed it then.
  ASSERT_TRUE(pump_.runUntil([&] { return GetForegroundWindow() == form.handle(); }));
  pump();
  EXPECT_EQ(frame().left, -200);
  EXPECT_EQ(frame().top, 300);
  PostMessageW(form.handle(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(pump_.runUntil([&] { return closed(); }));
  const Lines lines = settingsLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], "Left=-200");
  EXPECT_EQ(lines[2], "Top=300");
}

}  // namespace
}  // namespace tallyvon::win32

namespace tallyvon::win32 {
namespace {

// ASCII text as wide characters.
std::wstring wideOfAscii(const std::string& text) { return {text.begin(), text.end()}; }

// A settings file that Notepad saved as "Unicode" (UTF-16 with its mark):
// read, and written back in UTF-16, byte for byte where nothing changed.
TEST_F(LifecycleTest, SettingsFileInUtf16IsReadAndWrittenBackInIt) {
  const std::wstring file =
      L"[Window]\r\nLeft=100\r\nTop=50\r\nwidth=400\r\nOnTop=0\r\nOnKey=1\r\nOnMem=1\r\n"
      L"[Memory]\r\nmemory1=\u96FB\u5B50\r\nmemory2=7\r\n" +
      wideOfAscii(testing::memoryLines({}, "\r\n", 3));
  std::string bytes = "\xFF\xFE";
  for (const wchar_t unit : file) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  writeSettings(bytes);
  Win32Window& form = start();
  EXPECT_EQ(form.form().clientSize(), (WindowSize{400, kKeypadClientHeight}));
  EXPECT_EQ(text(form.control("s1")), L"\u96FB\u5B50");
  PostMessageW(form.handle(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(pump_.runUntil([&] { return closed(); }));
  EXPECT_EQ(settingsBytes(), bytes);
}

}  // namespace
}  // namespace tallyvon::win32
