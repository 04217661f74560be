// Key routing decisions, shortcut values and the typed characters, without a
// window.

#include "window/form/key_routing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

#include "window/form/tab_order.h"

namespace tallyvon {
namespace {

// Designated initializers leave the flags they omit at their defaults, so each constant holds just
// the modifiers it names. The routing tests rely on that: Ctrl and Ctrl+Shift with the same key
// must give different results.
constexpr KeyModifiers kNone{};
constexpr KeyModifiers kCtrl{.ctrl = true};
constexpr KeyModifiers kCtrlShift{.shift = true, .ctrl = true};
constexpr KeyModifiers kAlt{.alt = true};
constexpr KeyModifiers kShift{.shift = true};

// The modifiers sit in bits above the key code: Shift adds 0x2000, Ctrl 0x4000 and Alt 0x8000. 'Q'
// is 0x51, so Ctrl+Shift+Q is 0x51 + 0x4000 + 0x2000 = 0x6051.
TEST(ShortcutValueTest, KeyCodePlusModifierBits) {
  EXPECT_EQ(shortcutValue('Q', kCtrl), 0x4051);
  EXPECT_EQ(shortcutValue('W', kCtrl), 0x4057);
  EXPECT_EQ(shortcutValue('M', kCtrl), 0x404D);
  EXPECT_EQ(shortcutValue('Q', kCtrlShift), 0x6051);
  EXPECT_EQ(shortcutValue('Q', kAlt), 0x8051);
  EXPECT_EQ(shortcutValue('Q', kNone), 0x51);
  // A key code of 0 is not special: the modifier bits still come through on their own.
  EXPECT_EQ(shortcutValue(0, kCtrl), 0x4000);
  EXPECT_EQ(shortcutValue(vk::kF1, kShift), 0x2070);
}

// One routing decision. An expected value of {} is a default KeyDecision, which stands for a key
// that is not routed. The name becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
struct RouteCase {
  const char* name;
  int key;
  KeyModifiers modifiers;
  FocusContext focus;
  KeyDecision expected;
};

// The flags are positional: insideMenuCarrier, onButton, inTypedField. Swapping two of them still
// compiles but silently tests another kind of focus, so keep this order; where the third is left
// out it keeps its default.
constexpr FocusContext kInputLine{false, false, true};  // e1, or a memory slot
constexpr FocusContext kResultField{true, false};       // l1 inside pAns
constexpr FocusContext kKeypadButton{true, true};       // inside p1
constexpr FocusContext kPlainButton{false, true};       // a button under no menu

class RouteKeyTest : public ::testing::TestWithParam<RouteCase> {};

// Comparing the whole KeyDecision checks the menu name together with the route. Ctrl+Q and Ctrl+W
// share kMenuShortcut and differ only in "popFront" and "popKey", so the route alone would not
// tell them apart.
TEST_P(RouteKeyTest, Decides) {
  const RouteCase& c = GetParam();
  EXPECT_EQ(routeKey(c.key, c.modifiers, c.focus), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Routing, RouteKeyTest,
    ::testing::Values(
        RouteCase{"CtrlQ_inResultField", 'Q', kCtrl, kResultField,
                  {KeyRoute::kMenuShortcut, "popFront"}},
        RouteCase{"CtrlW_onKeypadButton", 'W', kCtrl, kKeypadButton,
                  {KeyRoute::kMenuShortcut, "popKey"}},
        RouteCase{"CtrlM_inResultField", 'M', kCtrl, kResultField,
                  {KeyRoute::kMenuShortcut, "popMem"}},
        RouteCase{"CtrlQ_inInputLine", 'Q', kCtrl, kInputLine, {}},
        // The copy key is no shortcut: the result field copies (and e1KeyPress
        // sees character 3).
        RouteCase{"CtrlC_inResultField", 'C', kCtrl, kResultField, {}},
        RouteCase{"CtrlM_inInputLine", 'M', kCtrl, kInputLine, {}},
        RouteCase{"CtrlShiftQ_matchesNothing", 'Q', kCtrlShift, kResultField, {}},
        RouteCase{"AltQ_matchesNothing", 'Q', kAlt, kResultField, {}},
        RouteCase{"PlainQ_matchesNothing", 'Q', kNone, kKeypadButton, {}},
        RouteCase{"Enter_onButton", vk::kReturn, kNone, kKeypadButton,
                  {KeyRoute::kPressButton}},
        RouteCase{"Enter_onPlainButton", vk::kReturn, kNone, kPlainButton,
                  {KeyRoute::kPressButton}},
        RouteCase{"F5_onButton", vk::kF1 + 4, kNone, kKeypadButton, {}},
        RouteCase{"Enter_inInputLine", vk::kReturn, kNone, kInputLine, {}},
        RouteCase{"Right_onButton", vk::kRight, kNone, kKeypadButton,
                  {KeyRoute::kFocusNextSibling}},
        RouteCase{"Down_onButton", vk::kDown, kNone, kKeypadButton,
                  {KeyRoute::kFocusNextSibling}},
        RouteCase{"Left_onButton", vk::kLeft, kNone, kKeypadButton,
                  {KeyRoute::kFocusPreviousSibling}},
        RouteCase{"Up_onButton", vk::kUp, kNone, kKeypadButton,
                  {KeyRoute::kFocusPreviousSibling}},
        RouteCase{"Left_inResultField", vk::kLeft, kNone, kResultField, {}},
        RouteCase{"Tab_onButton", vk::kTab, kNone, kKeypadButton, {}},
        RouteCase{"CtrlEnter_onButton", vk::kReturn, kCtrl, kKeypadButton, {}},
        RouteCase{"AltEnter_onButton", vk::kReturn, kAlt, kPlainButton, {}},
        RouteCase{"CtrlRight_onButton", vk::kRight, kCtrl, kKeypadButton, {}},
        RouteCase{"AltUp_onButton", vk::kUp, kAlt, kPlainButton, {}},
        // The keypad's decimal key types the separator in use where one types.
        RouteCase{"KeypadDecimal_inInputLine", vk::kDecimal, kNone, kInputLine,
                  {KeyRoute::kTypeSeparator}},
        RouteCase{"KeypadDecimal_inResultField", vk::kDecimal, kNone, kResultField, {}},
        RouteCase{"KeypadDecimal_onButton", vk::kDecimal, kNone, kKeypadButton, {}},
        RouteCase{"CtrlKeypadDecimal_inInputLine", vk::kDecimal, kCtrl, kInputLine, {}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(TypedCharacterTest, EnterAndCtrlMAreCarriageReturn) {
  // Enter gives a carriage return with or without text from the key event, and Shift does not
  // change that.
  EXPECT_EQ(typedCharacter(vk::kReturn, kNone, U'\r'), U'\r');
  EXPECT_EQ(typedCharacter(vk::kReturn, kShift, std::nullopt), U'\r');
  // Ctrl+M overrides the text passed in: even with U'm' supplied, the result is the control
  // character, the same one Enter gives.
  EXPECT_EQ(typedCharacter('M', kCtrl, U'm'), U'\r');
  EXPECT_EQ(typedCharacter('M', kCtrl, std::nullopt), U'\r');
  // Alt takes Enter out of the rule, and with no text to fall back on there is no character at
  // all.
  EXPECT_EQ(typedCharacter(vk::kReturn, kAlt, std::nullopt), std::nullopt);
}

TEST(TypedCharacterTest, OtherKeysGiveTheirText) {
  // Without text, Ctrl plus a letter gives the control character for that letter's place in the
  // alphabet: Q is the 17th, hence 0x11.
  EXPECT_EQ(typedCharacter('Q', kCtrl, std::nullopt), U'\x11');
  EXPECT_EQ(typedCharacter('1', kNone, U'1'), U'1');
  // The supplied text wins over the key code, so a key that produces a non-Latin character gives
  // that character and not 'A'.
  EXPECT_EQ(typedCharacter('A', kNone, U'あ'), U'あ');
  EXPECT_EQ(typedCharacter('Q', kCtrlShift, U'\x11'), U'\x11');
  // Ctrl together with Alt must not be taken for Ctrl alone, or this key would give 0x11 and the
  // "@" would be lost.
  EXPECT_EQ(typedCharacter('Q', KeyModifiers{.ctrl = true, .alt = true}, U'@'),
            U'@');  // AltGr+Q types "@"
  EXPECT_EQ(typedCharacter(0, kShift, std::nullopt), std::nullopt);
}

// The keys every field takes for itself; Ctrl+Shift+Insert pastes, and
// AltGr (Ctrl+Alt) types characters.
TEST(FieldKeyTest, CopyAndSelectAll) {
  // Copy and select all need Ctrl, and Alt rules them out. Shift makes no difference to C and A
  // but does to Insert: Ctrl+Insert copies, while Ctrl+Shift+Insert must stay kNone so that it is
  // not taken as a copy.
  const std::tuple<int, KeyModifiers, FieldKey> table[] = {
      {'C', kCtrl, FieldKey::kCopy},
      {'C', kCtrlShift, FieldKey::kCopy},
      {vk::kInsert, kCtrl, FieldKey::kCopy},
      {vk::kInsert, kCtrlShift, FieldKey::kNone},
      {vk::kInsert, kShift, FieldKey::kNone},
      {'A', kCtrl, FieldKey::kSelectAll},
      {'A', kCtrlShift, FieldKey::kSelectAll},
      {'C', kNone, FieldKey::kNone},
      {'A', kShift, FieldKey::kNone},
      {'C', KeyModifiers{.ctrl = true, .alt = true}, FieldKey::kNone},
      {'V', kCtrl, FieldKey::kNone},
  };
  for (const auto& [key, modifiers, expected] : table) {
    // The key is an int, so a failure prints its number: 'C' shows as 67.
    EXPECT_EQ(fieldKeyOf(key, modifiers), expected)
        << key << " shift " << modifiers.shift << " ctrl " << modifiers.ctrl;
  }
}

// Where the shortcuts act: on or inside a control that carries pop1; and
// where one types.
TEST(FocusContextTest, FollowsTheDescriptionsParents) {
  // The columns are insideMenuCarrier, onButton and inTypedField. "l1" shows that the first two
  // are independent: it lies inside a carrier without being a button. A name the form does not
  // have gives false for all three.
  const std::tuple<const char*, bool, bool, bool> table[] = {
      {"e1", false, false, true},  {"l1", true, false, false},       {"bb7", true, true, false},
      {"bAns", true, true, false}, {"bCrear", true, true, false},    {"bs2b", true, true, false},
      {"s1", false, false, true},  {"nothing", false, false, false},
  };
  for (const auto& [name, inside, button, typed] : table) {
    const FocusContext context = focusContextOf(name);
    EXPECT_EQ(context.insideMenuCarrier, inside) << name;
    EXPECT_EQ(context.onButton, button) << name;
    EXPECT_EQ(context.inTypedField, typed) << name;
  }
}

// A button without a menu of its own takes its carrier's, so "bb7" and "bAns" both give "p1",
// while "bs3c" names itself. Being an edit field comes first: "l1" sits inside pAns, which has a
// popup menu, yet gets the edit menu. An empty decision means no menu.
TEST(ContextMenuTest, CarriersButtonsAndEditFields) {
  const std::tuple<const char*, ContextMenuDecision> table[] = {
      {"bb7", {ContextMenu::kPopupMenu, "p1"}},
      {"bAns", {ContextMenu::kPopupMenu, "p1"}},
      {"p1", {ContextMenu::kPopupMenu, "p1"}},
      {"pAns", {ContextMenu::kPopupMenu, "pAns"}},
      {"Pbar", {ContextMenu::kPopupMenu, "Pbar"}},
      {"bs3c", {ContextMenu::kPopupMenu, "bs3c"}},
      {"l1", {ContextMenu::kEditMenu}},
      {"e1", {ContextMenu::kEditMenu}},
      {"s2", {ContextMenu::kEditMenu}},
      {"p2", {}},
      {"Bevel1", {}},
      {"Form1", {}},
  };
  for (const auto& [name, expected] : table) EXPECT_EQ(contextMenuFor(name), expected) << name;
}

TEST(ArrowTargetTest, MovesAmongSiblingsAndWraps) {
  // The array order is the order of movement, and the last argument of arrowTarget chooses forward
  // (true) or backward (false).
  const Sibling row[] = {{"bs1a", true}, {"bs1b", true}, {"bs1c", true}, {"s1", true}};
  EXPECT_EQ(arrowTarget(row, "bs1a", true), "bs1b");
  EXPECT_EQ(arrowTarget(row, "s1", true), "bs1a");
  EXPECT_EQ(arrowTarget(row, "bs1a", false), "s1");
  // An unknown starting control gives no target; the search does not fall back to the first
  // sibling.
  EXPECT_EQ(arrowTarget(row, "nothing", true), std::nullopt);
}

TEST(ArrowTargetTest, SkipsWhatCannotTakeTheFocus) {
  const Sibling row[] = {{"a", true}, {"hidden", false}, {"c", true}};
  EXPECT_EQ(arrowTarget(row, "a", true), "c");
  // When the only sibling that can take the focus is the starting one, the result is nullopt and
  // not the control itself.
  const Sibling alone[] = {{"a", true}, {"hidden", false}};
  EXPECT_EQ(arrowTarget(alone, "a", true), std::nullopt);
}

// Tab and Shift+Tab from the focused control, over what has no tab stop or
// cannot be seen, as with the keypad view off: e1, l1, then bAns and bCrear
// below the client area (tab stops on), then a memory row shown.
TEST(TabTargetTest, PassesOverWhatHasNoTabStopOrCannotBeSeen) {
  // Each candidate holds its name, whether it has a tab stop and whether it can be seen; both
  // flags must be true for Tab to land on it. "bAns" fails the second and "bBack" the first.
  const FocusCandidate chain[] = {{"e1", true, true},     {"l1", true, true},
                                  {"bAns", true, false},  {"bCrear", true, false},
                                  {"bBack", false, true}, {"bs1a", true, true}};
  // From "l1", Tab passes bAns, bCrear and bBack and lands on "bs1a". A start that is itself not
  // eligible still gives its position, so "bAns" also leads to "bs1a". An empty name means no
  // focus yet: Tab enters at the first eligible control, Shift+Tab at the last.
  const std::tuple<const char*, bool, std::optional<std::string_view>> table[] = {
      {"e1", true, "l1"},    {"l1", true, "bs1a"},   {"bs1a", true, "e1"}, {"e1", false, "bs1a"},
      {"bs1a", false, "l1"}, {"bAns", true, "bs1a"}, {"", true, "e1"},     {"", false, "bs1a"},
  };
  for (const auto& [from, forward, to] : table) {
    EXPECT_EQ(tabTarget(chain, from, forward), to) << from << (forward ? " Tab" : " Shift+Tab");
  }
  // Each entry meets one condition but not both, so there is no target, and the starting control
  // is not returned either.
  const FocusCandidate unseen[] = {{"e1", true, false}, {"l1", false, true}};
  EXPECT_EQ(tabTarget(unseen, "e1", true), std::nullopt);
}

TEST(TabTargetTest, ClientAreaAndTheFocusAfterASwitch) {
  // Bounds are left, top, width and height, and the far edges are exclusive. With a client height
  // of 30 the last visible row is 29, so a control whose top is 30 lies outside; likewise a left
  // of 300 in a width of 300. A control with no width never counts as inside.
  const Bounds keypadRow{0, 30, 120, 20};  // "=" at the top of the keypad panel
  EXPECT_FALSE(liesInClientArea(keypadRow, 300, 30));
  EXPECT_TRUE(liesInClientArea(keypadRow, 300, 90));
  EXPECT_TRUE(liesInClientArea({205, 30, 100, 60}, 300, 90));  // partly inside
  EXPECT_FALSE(liesInClientArea({300, 0, 10, 10}, 300, 90));
  EXPECT_FALSE(liesInClientArea({5, 5, 0, 20}, 300, 90));
  // The flag decides whether the focused control keeps the focus. If it is false the focus goes to
  // "e1", the same control that firstFocus gives, also when nothing was focused.
  EXPECT_EQ(focusAfterViewSwitch("bb7", false), "e1");
  EXPECT_EQ(focusAfterViewSwitch("bb7", true), "bb7");
  EXPECT_EQ(focusAfterViewSwitch("", false), "e1");
  EXPECT_EQ(firstFocus(), "e1");
}

}  // namespace
}  // namespace tallyvon
