// Keys through the system's input queue and the window's own loop: the
// evaluation by Enter and Ctrl+M, the menu shortcuts only inside a control
// that carries the popup menu, Enter and arrows on buttons, the Tab cycle
// in each view, and the popup menu on a right-click.

#include "tests/win32/window/window_fixture.h"
#include "window/form/form_description.h"

namespace tallyvon::win32 {
namespace {

class KeysTest : public Win32WindowTest {
 protected:
  // The menu items that carry a check mark now, in the menu's order.
  std::string checks() const {
    std::string on;
    for (const char* item : {"popFront", "popKey", "popMem"}) {
      if (checked(item)) on += on.empty() ? item : std::string(" ") + item;
    }
    return on;
  }
};

TEST_F(KeysTest, EnterEvaluatesTheInputLineFromEitherField) {
  Win32Window& form = open(bothViews());
  type(L"1+2");
  EXPECT_EQ(text(form.control("e1")), L"1+2");
  key(VK_RETURN);
  EXPECT_EQ(text(form.control("l1")), L"3");
  EXPECT_EQ(text(form.control("e1")), L"1+2");
  // In the result field Enter evaluates the input line, not the result.
  key(VK_TAB);
  ASSERT_EQ(focused(), "l1");
  setText(form.control("e1"), L"10/4");
  key(VK_RETURN);
  EXPECT_EQ(text(form.control("l1")), L"2.5");
  EXPECT_EQ(focused(), "l1");
}

TEST_F(KeysTest, CtrlMInTheInputLineEvaluatesAndSwitchesNothing) {
  Win32Window& form = open(bothViews());
  type(L"2*3");
  key('M', {VK_CONTROL});
  EXPECT_EQ(text(form.control("l1")), L"6");
  EXPECT_EQ(text(form.control("e1")), L"2*3");
  EXPECT_EQ(checks(), "popKey popMem");
}

TEST_F(KeysTest, ShortcutsActOnlyAfterTheFocusLeftTheInputLine) {
  Win32Window& form = open(bothViews());
  key('Q', {VK_CONTROL});
  key('W', {VK_CONTROL});
  EXPECT_EQ(checks(), "popKey popMem");
  EXPECT_EQ(text(form.control("e1")), L"");  // used up by no menu, typed nothing
  key(VK_TAB);
  ASSERT_EQ(focused(), "l1");
  key('Q', {VK_CONTROL});
  EXPECT_EQ(checks(), "popFront popKey popMem");
  EXPECT_NE(GetWindowLongPtrW(form.handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  key('M', {VK_CONTROL});
  EXPECT_EQ(checks(), "popFront popKey");
  EXPECT_EQ(text(form.control("l1")), L"");  // no evaluation
}

struct ShortcutCase {
  const char* name;
  const char* control;
  WORD key;
  std::vector<WORD> modifiers;
  const char* after;  // from both views on, stay-on-top off
};

void PrintTo(const ShortcutCase& c, std::ostream* out) { *out << c.name; }

constexpr const char* kUnchanged = "popKey popMem";

class ShortcutRoutingTest : public KeysTest, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(ShortcutRoutingTest, ActsOnlyInsideAControlCarryingTheMenu) {
  const ShortcutCase& c = GetParam();
  Win32Window& form = open(bothViews());
  focus(c.control);
  ASSERT_EQ(focused(), c.control);
  key(c.key, c.modifiers);
  EXPECT_EQ(checks(), c.after);
  EXPECT_EQ(text(form.control("e1")), L"");
  EXPECT_EQ(text(form.control("s1")), L"");
}

INSTANTIATE_TEST_SUITE_P(
    FocusAndKeys, ShortcutRoutingTest,
    ::testing::Values(
        ShortcutCase{"KeypadButton_CtrlQ", "bb5", 'Q', {VK_CONTROL}, "popFront popKey popMem"},
        ShortcutCase{"KeypadButton_CtrlW", "bb5", 'W', {VK_CONTROL}, "popMem"},
        ShortcutCase{"EqualsButton_CtrlM", "bAns", 'M', {VK_CONTROL}, "popKey"},
        ShortcutCase{"MemoryButton_CtrlW", "bs2b", 'W', {VK_CONTROL}, "popMem"},
        ShortcutCase{"ResultField_CtrlW", "l1", 'W', {VK_CONTROL}, "popMem"},
        ShortcutCase{"Slot_CtrlQ", "s1", 'Q', {VK_CONTROL}, kUnchanged},
        ShortcutCase{"Slot_CtrlM", "s3", 'M', {VK_CONTROL}, kUnchanged},
        ShortcutCase{"ResultField_CtrlShiftQ", "l1", 'Q', {VK_CONTROL, VK_SHIFT}, kUnchanged},
        ShortcutCase{"KeypadButton_AltQ", "bb5", 'Q', {VK_MENU}, kUnchanged}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeysTest, EnterOnAClickedKeyPressesItAgain) {
  Win32Window& form = open(bothViews());
  type(L"1+");
  sendClick(form.control("bb7"), MouseButton::kLeft);
  pump();
  EXPECT_EQ(focused(), "bb7");  // a key takes the focus when clicked
  EXPECT_EQ(text(form.control("e1")), L"1+7");
  key(VK_RETURN);
  EXPECT_EQ(text(form.control("e1")), L"1+77");
  EXPECT_EQ(text(form.control("l1")), L"");
  key(VK_SPACE);  // the button's own key presses it too
  EXPECT_EQ(text(form.control("e1")), L"1+777");
}

TEST_F(KeysTest, ArrowKeysMoveAmongTheSiblingsOfAButton) {
  open(bothViews());
  focus("bb1");
  key(VK_RIGHT);
  EXPECT_EQ(focused(), "bb2");
  focus("bAns");
  key(VK_LEFT);
  EXPECT_EQ(focused(), "bb00");  // wraps; tab stops do not count
  focus("bs1c");
  key(VK_DOWN);
  EXPECT_EQ(focused(), "s1");
  key(VK_DOWN);  // in an edit the arrows stay the edit's
  EXPECT_EQ(focused(), "s1");
}

using Names = std::vector<std::string>;

struct TabCase {
  const char* name;
  bool keypad;
  bool memory;
  Names cycle;  // from e1, Tab after Tab
};

void PrintTo(const TabCase& c, std::ostream* out) { *out << c.name; }

// With both views: each memory row's three buttons, then its edit.
Names bothViewsCycle() {
  Names cycle{"e1", "l1", "bAns", "bCrear"};
  for (const MemorySlotDescription& row : memorySlots()) {
    cycle.insert(cycle.end(), {std::string(row.store), std::string(row.recall),
                               std::string(row.clear), std::string(row.slot)});
  }
  cycle.push_back("e1");
  return cycle;
}

class TabCycleTest : public KeysTest, public ::testing::WithParamInterface<TabCase> {
 protected:
  Names cycle(std::size_t presses) {
    Names names{focused()};
    for (std::size_t i = 0; i < presses; ++i) {
      key(VK_TAB);
      names.push_back(focused());
    }
    return names;
  }
};

TEST_P(TabCycleTest, VisitsTheSeenTabStopsAndComesBack) {
  const TabCase& c = GetParam();
  open(views(c.keypad, c.memory));
  setText(window("e1"), L"1+2");
  EXPECT_EQ(cycle(c.cycle.size() - 1), c.cycle);
  key(VK_TAB, {VK_SHIFT});
  EXPECT_EQ(focused(), c.cycle[c.cycle.size() - 2]);
  // Entered by the keyboard, the input line has its whole text selected.
  while (focused() != "e1") key(VK_TAB);
  DWORD start = 1, end = 0;
  SendMessageW(window("e1"), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Views, TabCycleTest,
    ::testing::Values(TabCase{"BothViews", true, true, bothViewsCycle()},
                      TabCase{"KeypadAlone", true, false,
                              Names{"e1", "l1", "bAns", "bCrear", "e1"}},
                      // "=" and "CREAR" keep their tab stops, but lie below
                      // the client area with the memory panel.
                      TabCase{"MemoryWithoutKeypad", false, true, Names{"e1", "l1", "e1"}},
                      TabCase{"TopRowAlone", false, false, Names{"e1", "l1", "e1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TabCycleTest, KeypadSwitchedOffAndOnThroughTheMenu) {
  Win32Window& form = open(bothViews());
  key(VK_TAB);
  key('W', {VK_CONTROL});  // in l1: the keypad goes
  EXPECT_FALSE(hasStyle("bAns", WS_TABSTOP));
  EXPECT_FALSE(hasStyle("bCrear", WS_TABSTOP));
  EXPECT_EQ(cycle(2), (Names{"l1", "e1", "l1"}));
  key('W', {VK_CONTROL});
  EXPECT_TRUE(hasStyle("bAns", WS_TABSTOP));
  EXPECT_EQ(cycle(3), (Names{"l1", "bAns", "bCrear", "bs1a"}));
  // A switch that hides the focused control gives the focus to e1.
  key('W', {VK_CONTROL});
  EXPECT_EQ(focused(), "e1");
  EXPECT_EQ(GetFocus(), form.control("e1"));
}

enum class Opens { kNothing, kPopupMenu, kEditMenu };

struct RightClickCase {
  const char* name;
  const char* control;
  Opens opens;
  std::optional<POINT> at = std::nullopt;
};

void PrintTo(const RightClickCase& c, std::ostream* out) { *out << c.name; }

class RightClickTest : public KeysTest, public ::testing::WithParamInterface<RightClickCase> {};

TEST_P(RightClickTest, OpensThePopupMenuOnlyWhereItIsCarried) {
  const RightClickCase& c = GetParam();
  Win32Window& form = open(bothViews());
  ModalWatcher watcher(L"#32768", escapeMenu);
  sendClick(window(c.control), MouseButton::kRight, c.at);
  // The input is queued at once; a menu's loop runs inside the pump and
  // ends when the watcher closes the menu.
  pump();
  const SeenModal& seen = watcher.finish();
  EXPECT_EQ(seen.shown, c.opens != Opens::kNothing);
  if (c.opens == Opens::kPopupMenu) {
    EXPECT_EQ(seen.menu, form.popupMenu());
    const auto items = popupMenuItems();
    ASSERT_EQ(seen.menuStates.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      // Both views on, the others off.
      const bool checked = items[i].name == "popKey" || items[i].name == "popMem";
      EXPECT_EQ((seen.menuStates[i] & MF_CHECKED) != 0, checked) << items[i].name;
      EXPECT_EQ((seen.menuStates[i] & MF_SEPARATOR) != 0, isSeparator(items[i])) << items[i].name;
    }
  } else if (c.opens == Opens::kEditMenu) {
    EXPECT_NE(seen.menu, form.popupMenu());
  }
  pump();
  EXPECT_EQ(checks(), "popKey popMem");
  if (c.opens != Opens::kEditMenu) {
    // A right-click on a button takes no focus: typing goes on in e1.
    EXPECT_EQ(focused(), "e1");
    type(L"12");
    EXPECT_EQ(text(form.control("e1")), L"12");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Controls, RightClickTest,
    ::testing::Values(RightClickCase{"KeypadKey", "bb5", Opens::kPopupMenu},
                      RightClickCase{"Equals", "bAns", Opens::kPopupMenu},
                      RightClickCase{"Bar", "Pbar", Opens::kPopupMenu},
                      RightClickCase{"MemoryButton", "bs2a", Opens::kPopupMenu},
                      RightClickCase{"InputLine", "e1", Opens::kEditMenu},
                      RightClickCase{"Slot", "s2", Opens::kEditMenu},
                      // Its frame, outside the input line.
                      RightClickCase{"BareWindowBehindTheBevel", "Bevel1", Opens::kNothing,
                                     POINT{2, 2}},
                      RightClickCase{"ResultPanelBorder", "pAns", Opens::kPopupMenu, POINT{1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeysTest, MenuKeyOnAKeypadKeyOpensTheMenuOfTheKeypadAndRunsTheChosenItem) {
  Win32Window& form = open(bothViews());
  focus("bb5");
  ModalWatcher watcher(L"#32768", chooseMenuItem(form.menuCommand("popMem")));
  key(VK_APPS);
  pump_.runUntil([&] { return !checked("popMem"); });
  const SeenModal& menu = watcher.finish();
  ASSERT_TRUE(menu.shown);
  EXPECT_EQ(menu.menu, form.popupMenu());
  // At the top left corner of p1, the control that carries the menu.
  RECT keypad{};
  GetWindowRect(form.control("p1"), &keypad);
  EXPECT_EQ(menu.bounds.left, keypad.left);
  EXPECT_EQ(menu.bounds.top, keypad.top);
  EXPECT_EQ(checks(), "popKey");
  EXPECT_FALSE(IsWindowVisible(form.control("p2")));
  EXPECT_EQ(focused(), "bb5");
}

}  // namespace
}  // namespace tallyvon::win32

namespace tallyvon::win32 {
namespace {

std::wstring clipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return L"<no clipboard>";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

void setClipboardText(std::wstring_view text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  auto* chars = static_cast<wchar_t*>(GlobalLock(data));
  text.copy(chars, text.size());
  chars[text.size()] = L'\0';
  GlobalUnlock(data);
  SetClipboardData(CF_UNICODETEXT, data);
  CloseClipboard();
}

TEST_F(KeysTest, ResultIsShownFromItsStartAndCopiedWhole) {
  Win32Window& form = open(bothViews());
  type(L"1/8");
  key(VK_RETURN);
  ASSERT_EQ(text(form.control("l1")), L"0.125");
  DWORD start = 1, end = 1;
  SendMessageW(form.control("l1"), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 0u);
  setClipboardText(L"before");
  key('C', {VK_CONTROL});  // in e1, nothing selected: nothing copied
  EXPECT_EQ(clipboardText(), L"before");
  key(VK_TAB);
  ASSERT_EQ(focused(), "l1");
  key('C', {VK_CONTROL});
  EXPECT_EQ(clipboardText(), L"0.125");
}

TEST_F(KeysTest, DoubleClickSelectsTheWholeNumberAndLeavingShowsItsStart) {
  Win32Window& form = open(bothViews());
  type(L"2/3");
  key(VK_RETURN);
  ASSERT_EQ(text(form.control("l1")), L"0.666666666666667");
  sendClick(form.control("l1"), MouseButton::kLeft, std::nullopt, 2);
  pump();
  EXPECT_EQ(focused(), "l1");  // a click gives the result field the focus
  DWORD start = 1, end = 0;
  SendMessageW(form.control("l1"), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 17u);
  key('C', {VK_CONTROL});
  EXPECT_EQ(clipboardText(), L"0.666666666666667");
  key('W', {VK_CONTROL});  // focused by the click, the shortcuts act
  EXPECT_EQ(checks(), "popMem");
  key(VK_TAB, {VK_SHIFT});
  ASSERT_EQ(focused(), "e1");
  SendMessageW(form.control("l1"), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 0u);
}

}  // namespace
}  // namespace tallyvon::win32

namespace tallyvon::win32 {
namespace {

// The run under the pointer is selected, not the first one of the text:
// a double-click on the "3" of a slot holding "12 34" selects "34".
TEST_F(KeysTest, DoubleClickSelectsTheRunUnderThePointer) {
  Win32Window& form = open(bothViews(400));
  HWND slot = form.control("s1");
  setText(slot, L"12 34");
  const LRESULT at = SendMessageW(slot, EM_POSFROMCHAR, 3, 0);
  sendClick(slot, MouseButton::kLeft, POINT{GET_X_LPARAM(at) + 2, GET_Y_LPARAM(at) + 4}, 2);
  pump();
  DWORD start = 0, end = 0;
  SendMessageW(slot, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 3u);
  EXPECT_EQ(end, 5u);
}

}  // namespace
}  // namespace tallyvon::win32
