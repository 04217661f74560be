// The edit fields' rules without a window: what a double-click selects.
// (The copy key, the focus and the mouse presses are tried on the real
// fields in the window tests.)

#include "window/form/edit_field_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace tallyvon {
namespace {

struct SelectionCase {
  const char* name;
  std::u16string text;
  std::size_t position;  // the caret position nearest to the click
  TextRange selected;
};

class DoubleClickSelectionTest : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(DoubleClickSelectionTest, SelectsTheRunOfNonBlankCharacters) {
  const SelectionCase& c = GetParam();
  EXPECT_EQ(doubleClickSelection(c.text, c.position), c.selected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleClickSelectionTest,
    ::testing::Values(
        SelectionCase{"FractionAfterThePoint", u"0.666666666666667", 5,  {0, 17}},
        SelectionCase{"FractionBeforeThePoint", u"0.666666666666667", 0, {0, 17}},
        SelectionCase{"NegativeOnTheDigit",  u"-2",                  2,  {0, 2}},
        SelectionCase{"NegativeOnTheSign",   u"-2",                  0,  {0, 2}},
        SelectionCase{"ExponentAfterTheE",   u"9.9999999998E21",     13, {0, 15}},
        SelectionCase{"NegativeExponent",    u"9.99999940631824E-8", 18, {0, 19}},
        SelectionCase{"WholeLineOfOperators", u"1+2*3/4-5",          4,  {0, 9}},
        SelectionCase{"WordBeforeABlank",    u"12 34",               2,  {0, 2}},
        SelectionCase{"WordAfterABlank",     u"12 34",               3,  {3, 5}},
        SelectionCase{"AfterTheEnd",         u"12 34",               9,  {3, 5}},
        SelectionCase{"BetweenBlanks",       u"1 \t 2",              2,  {1, 4}},
        SelectionCase{"TrailingBlanks",      u"1  ",                 3,  {1, 3}},
        SelectionCase{"ForeignBytes",        u"caf\xDCE9 x",         1,  {0, 4}},
        SelectionCase{"Empty",               u"",                    0,  {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A typed character is refused only when the text would grow past the limit;
// one typed over a selection replaces it.
TEST(TypingLimitTest, CountsTheTextWithoutTheSelection) {
  const std::tuple<int, std::size_t, std::size_t, std::size_t, bool> table[] = {
      {3, 2, 0, 1, false}, {3, 3, 0, 1, true}, {3, 3, 1, 1, false},
      {3, 3, 3, 2, false}, {3, 2, 0, 2, true}, {0, 500, 0, 1, false},
  };
  for (const auto& [limit, text, selected, typed, exceeds] : table) {
    EXPECT_EQ(exceedsTypingLimit(limit, text, selected, typed), exceeds)
        << limit << " " << text << " " << selected << " " << typed;
  }
}

// Which presses move the focus, by the kind of the control in the description.
TEST(PressFocusTest, LeftButtonAnywhereRightButtonOnFieldsOnly) {
  const std::tuple<const char*, PressedButton, bool> table[] = {
      {"bb7", PressedButton::kLeft, true},    {"bb7", PressedButton::kRight, false},
      {"bs2a", PressedButton::kRight, false}, {"l1", PressedButton::kRight, true},
      {"s1", PressedButton::kMiddle, false},  {"e1", PressedButton::kLeft, true},
      {"p1", PressedButton::kRight, false},   {"bAns", PressedButton::kOther, false},
  };
  for (const auto& [name, button, moves] : table) {
    EXPECT_EQ(pressMovesFocus(button, *pressedControlOf(name)), moves) << name;
  }
  EXPECT_EQ(pressedControlOf("nothing"), std::nullopt);
}

}  // namespace
}  // namespace tallyvon
