// Key routing decisions, shortcut values and the typed characters, without a
// window.

#include "window/key_routing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

#include "window/tab_order.h"

namespace tallyvon {
namespace {

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;

// The key code fills the low byte, and the modifiers add 0x2000 for Shift, 0x4000 for Ctrl and
// 0x8000 for Alt. Ctrl+Shift+Q is therefore 0x51 + 0x4000 + 0x2000 = 0x6051.
TEST(ShortcutValueTest, KeyCodePlusModifierBits) {
  EXPECT_EQ(shortcutValue(Qt::Key_Q, kCtrl), 0x4051);
  EXPECT_EQ(shortcutValue(Qt::Key_W, kCtrl), 0x4057);
  EXPECT_EQ(shortcutValue(Qt::Key_M, kCtrl), 0x404D);
  EXPECT_EQ(shortcutValue(Qt::Key_Q, kCtrlShift), 0x6051);
  EXPECT_EQ(shortcutValue(Qt::Key_Q, kAlt), 0x8051);
  EXPECT_EQ(shortcutValue(Qt::Key_Q, kNone), 0x51);
}

struct RouteCase {
  const char* name;
  int key;
  Qt::KeyboardModifiers modifiers;
  FocusContext focus;
  // Rows that give {} expect a default KeyDecision: the routing does not act and the key is left
  // to the focused control.
  KeyDecision expected;
};

// The first flag says that the focus is under a popup menu, the second that it is on a button.
// Menu shortcuts depend on the first, Enter and the arrows on the second.
constexpr FocusContext kInputLine{false, false};   // e1, or a memory slot
constexpr FocusContext kResultField{true, false};  // l1 inside pAns
constexpr FocusContext kKeypadButton{true, true};  // inside p1
constexpr FocusContext kPlainButton{false, true};  // a button under no menu

class RouteKeyTest : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RouteKeyTest, Decides) {
  const RouteCase& c = GetParam();
  // Modifiers must match exactly. Ctrl+Shift+Q gives 0x6051, not the 0x4051 of Ctrl+Q, so it opens
  // no menu, and Enter or an arrow with Ctrl or Alt held does not act on a button.
  EXPECT_EQ(routeKey(c.key, c.modifiers, c.focus), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Routing, RouteKeyTest,
    ::testing::Values(
        RouteCase{"CtrlQ_inResultField", Qt::Key_Q, kCtrl, kResultField,
                  {KeyRoute::kMenuShortcut, "popFront"}},
        RouteCase{"CtrlW_onKeypadButton", Qt::Key_W, kCtrl, kKeypadButton,
                  {KeyRoute::kMenuShortcut, "popKey"}},
        RouteCase{"CtrlM_inResultField", Qt::Key_M, kCtrl, kResultField,
                  {KeyRoute::kMenuShortcut, "popMem"}},
        RouteCase{"CtrlQ_inInputLine", Qt::Key_Q, kCtrl, kInputLine, {}},
        // The copy key is no shortcut: the result field copies (and e1KeyPress
        // sees character 3).
        RouteCase{"CtrlC_inResultField", Qt::Key_C, kCtrl, kResultField, {}},
        RouteCase{"CtrlM_inInputLine", Qt::Key_M, kCtrl, kInputLine, {}},
        RouteCase{"CtrlShiftQ_matchesNothing", Qt::Key_Q, kCtrlShift, kResultField, {}},
        RouteCase{"AltQ_matchesNothing", Qt::Key_Q, kAlt, kResultField, {}},
        RouteCase{"PlainQ_matchesNothing", Qt::Key_Q, kNone, kKeypadButton, {}},
        RouteCase{"Enter_onButton", Qt::Key_Return, kNone, kKeypadButton,
                  {KeyRoute::kPressButton}},
        RouteCase{"KeypadEnter_onButton", Qt::Key_Enter, kNone, kPlainButton,
                  {KeyRoute::kPressButton}},
        RouteCase{"Enter_inInputLine", Qt::Key_Return, kNone, kInputLine, {}},
        RouteCase{"Right_onButton", Qt::Key_Right, kNone, kKeypadButton,
                  {KeyRoute::kFocusNextSibling}},
        RouteCase{"Down_onButton", Qt::Key_Down, kNone, kKeypadButton,
                  {KeyRoute::kFocusNextSibling}},
        RouteCase{"Left_onButton", Qt::Key_Left, kNone, kKeypadButton,
                  {KeyRoute::kFocusPreviousSibling}},
        RouteCase{"Up_onButton", Qt::Key_Up, kNone, kKeypadButton,
                  {KeyRoute::kFocusPreviousSibling}},
        RouteCase{"Left_inResultField", Qt::Key_Left, kNone, kResultField, {}},
        RouteCase{"Tab_onButton", Qt::Key_Tab, kNone, kKeypadButton, {}},
        RouteCase{"CtrlEnter_onButton", Qt::Key_Return, kCtrl, kKeypadButton, {}},
        RouteCase{"AltEnter_onButton", Qt::Key_Return, kAlt, kPlainButton, {}},
        RouteCase{"CtrlRight_onButton", Qt::Key_Right, kCtrl, kKeypadButton, {}},
        RouteCase{"AltUp_onButton", Qt::Key_Up, kAlt, kPlainButton, {}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(TypedCharacterTest, EnterAndCtrlMAreCarriageReturn) {
  // The result comes from the key and not from the text, which may be empty or a plain "m". M is
  // the 13th letter, so Ctrl+M is character 13, the carriage return.
  EXPECT_EQ(typedCharacter(Qt::Key_Return, kNone, "\r"), U'\r');
  EXPECT_EQ(typedCharacter(Qt::Key_Enter, kNone, ""), U'\r');
  EXPECT_EQ(typedCharacter(Qt::Key_M, kCtrl, "m"), U'\r');
  EXPECT_EQ(typedCharacter(Qt::Key_M, kCtrl, ""), U'\r');
}

TEST(TypedCharacterTest, OtherKeysGiveTheirText) {
  // Ctrl with a letter gives its control character even when the text is empty: Q is the 17th
  // letter, hence 0x11. A modifier key pressed alone has no text and gives no character.
  EXPECT_EQ(typedCharacter(Qt::Key_Q, kCtrl, ""), U'\x11');
  EXPECT_EQ(typedCharacter(Qt::Key_1, kNone, "1"), U'1');
  EXPECT_EQ(typedCharacter(Qt::Key_A, kNone, QString::fromUtf8("あ")), U'あ');
  EXPECT_EQ(typedCharacter(Qt::Key_Shift, Qt::ShiftModifier, ""), std::nullopt);
}

TEST(ArrowTargetTest, MovesAmongSiblingsAndWraps) {
  // The array order is the order of movement, and the last argument picks the direction, true
  // being forward. Both ends wrap: forward from s1 gives bs1a, and backward from bs1a gives s1.
  const Sibling row[] = {{"bs1a", true}, {"bs1b", true}, {"bs1c", true}, {"s1", true}};
  EXPECT_EQ(arrowTarget(row, "bs1a", true), "bs1b");
  EXPECT_EQ(arrowTarget(row, "s1", true), "bs1a");
  EXPECT_EQ(arrowTarget(row, "bs1a", false), "s1");
  // A start that is not among the siblings has no neighbour, so there is no target.
  EXPECT_EQ(arrowTarget(row, "nothing", true), std::nullopt);
}

TEST(ArrowTargetTest, SkipsWhatCannotTakeTheFocus) {
  const Sibling row[] = {{"a", true}, {"hidden", false}, {"c", true}};
  EXPECT_EQ(arrowTarget(row, "a", true), "c");
  const Sibling alone[] = {{"a", true}, {"hidden", false}};
  // The search comes back round to "a" itself, which does not count as a target, so the focus
  // stays where it is.
  EXPECT_EQ(arrowTarget(alone, "a", true), std::nullopt);
}

// Tab and Shift+Tab from the focused control, over what has no tab stop or
// cannot be seen, as with the keypad view off: e1, l1, then bAns and bCrear
// below the client area (tab stops on), then a memory row shown.
TEST(TabTargetTest, PassesOverWhatHasNoTabStopOrCannotBeSeen) {
  // The flags are the tab stop, then whether the control can be seen. A target needs both: bAns
  // and bCrear fail the second, bBack fails the first.
  const FocusCandidate chain[] = {{"e1", true, true},     {"l1", true, true},
                                  {"bAns", true, false},  {"bCrear", true, false},
                                  {"bBack", false, true}, {"bs1a", true, true}};
  // A control that would be passed over still works as a starting point: from bAns the search goes
  // on from its place and reaches bs1a. With no focus, given as "", Tab takes the first usable
  // control and Shift+Tab the last.
  const std::tuple<const char*, bool, std::optional<std::string_view>> table[] = {
      {"e1", true, "l1"},    {"l1", true, "bs1a"},   {"bs1a", true, "e1"}, {"e1", false, "bs1a"},
      {"bs1a", false, "l1"}, {"bAns", true, "bs1a"}, {"", true, "e1"},     {"", false, "bs1a"},
  };
  for (const auto& [from, forward, to] : table) {
    // The streamed text names the failing row, since the whole table runs in one test.
    EXPECT_EQ(tabTarget(chain, from, forward), to) << from << (forward ? " Tab" : " Shift+Tab");
  }
  // Each control lacks one of the two conditions, so neither can be a target, the starting one
  // included.
  const FocusCandidate unseen[] = {{"e1", true, false}, {"l1", false, true}};
  EXPECT_EQ(tabTarget(unseen, "e1", true), std::nullopt);
}

TEST(TabTargetTest, ClientAreaAndTheFocusAfterASwitch) {
  // The bounds are left, top, width and height. A client area 30 high covers rows 0 to 29, so a
  // control whose top is 30 lies just below it, while a height of 90 brings it in.
  const Bounds keypadRow{0, 30, 120, 20};  // "=" at the top of the keypad panel
  EXPECT_FALSE(liesInClientArea(keypadRow, 300, 30));
  EXPECT_TRUE(liesInClientArea(keypadRow, 300, 90));
  // Any overlap is enough: this control spans 205 to 305 across a width of 300. A left edge at
  // exactly 300 is already outside, and a control of zero width covers nothing.
  EXPECT_TRUE(liesInClientArea({205, 30, 100, 60}, 300, 90));  // partly inside
  EXPECT_FALSE(liesInClientArea({300, 0, 10, 10}, 300, 90));
  EXPECT_FALSE(liesInClientArea({5, 5, 0, 20}, 300, 90));
  // The second argument tells whether the focused control is still in sight. If it is not, or if
  // nothing has the focus, the focus goes to e1.
  EXPECT_EQ(focusAfterViewSwitch("bb7", false), "e1");
  EXPECT_EQ(focusAfterViewSwitch("bb7", true), "bb7");
  EXPECT_EQ(focusAfterViewSwitch("", false), "e1");
}

}  // namespace
}  // namespace tallyvon
