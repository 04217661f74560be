// Letter keys by their place on the keyboard, for layouts without Latin letters.

#include "window/qt/physical_keys.h"

#include <gtest/gtest.h>

#include <Qt>
#include <utility>

#include "window/qt/qt_keys.h"

namespace tallyvon {
namespace {

struct KeycodeCase {
  const char* name;
  quint32 keycode;
  int letter;
};

void PrintTo(const KeycodeCase& c, std::ostream* out) { *out << c.name; }

class LetterAtKeycodeTest : public ::testing::TestWithParam<KeycodeCase> {};

TEST_P(LetterAtKeycodeTest, NamesTheLetterOfAUsKeyboard) {
  EXPECT_EQ(latinLetterAtKeycode(GetParam().keycode), GetParam().letter);
}

// The keycodes are those of xkeyboard-config's evdev keycodes (<AD01> = 24 ...).
INSTANTIATE_TEST_SUITE_P(
    Keys, LetterAtKeycodeTest,
    ::testing::Values(KeycodeCase{"Q", 24, Qt::Key_Q}, KeycodeCase{"W", 25, Qt::Key_W},
                      KeycodeCase{"M", 58, Qt::Key_M}, KeycodeCase{"P", 33, Qt::Key_P},
                      KeycodeCase{"A", 38, Qt::Key_A}, KeycodeCase{"L", 46, Qt::Key_L},
                      KeycodeCase{"Z", 52, Qt::Key_Z}, KeycodeCase{"BracketLeft", 34, 0},
                      KeycodeCase{"Semicolon", 47, 0}, KeycodeCase{"Digit1", 10, 0},
                      KeycodeCase{"Comma", 59, 0}, KeycodeCase{"Return", 36, 0},
                      KeycodeCase{"NoNativeCode", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShortcutKeyCase {
  const char* name;
  int qtKey;
  quint32 keycode;
  int matched;
};

void PrintTo(const ShortcutKeyCase& c, std::ostream* out) { *out << c.name; }

class ShortcutKeyTest : public ::testing::TestWithParam<ShortcutKeyCase> {};

TEST_P(ShortcutKeyTest, LatinByCharacterOtherScriptsByPlace) {
  EXPECT_EQ(shortcutKey(GetParam().qtKey, GetParam().keycode), GetParam().matched);
}

constexpr int kCyrillicShortI = 0x419;    // Й, on the Q key of a Russian layout
constexpr int kCyrillicSoftSign = 0x42C;  // Ь, on the M key
constexpr int kGreekSigma = 0x3A3;        // Σ, on the S key of a Greek layout
constexpr int kKatakanaTa = 0x30BF;       // タ, on the Q key of a Japanese kana layout

INSTANTIATE_TEST_SUITE_P(
    Keys, ShortcutKeyTest,
    ::testing::Values(
        ShortcutKeyCase{"LatinQ", Qt::Key_Q, 24, Qt::Key_Q},
        ShortcutKeyCase{"RussianQKey", kCyrillicShortI, 24, Qt::Key_Q},
        ShortcutKeyCase{"RussianMKey", kCyrillicSoftSign, 58, Qt::Key_M},
        ShortcutKeyCase{"GreekSKey", kGreekSigma, 39, Qt::Key_S},
        ShortcutKeyCase{"KanaQKey", kKatakanaTa, 24, Qt::Key_Q},
        ShortcutKeyCase{"AzertyAOnTheQKey", Qt::Key_A, 24, Qt::Key_A},
        ShortcutKeyCase{"DvorakApostropheOnTheQKey", Qt::Key_Apostrophe, 24, Qt::Key_Apostrophe},
        ShortcutKeyCase{"RussianWithoutNativeCode", kCyrillicShortI, 0, kCyrillicShortI},
        ShortcutKeyCase{"RussianLetterOffTheLetterKeys", 0x416, 47, 0x416},  // Ж on ';'
        ShortcutKeyCase{"LatinOneLetterStays", 0xC9, 11, 0xC9},              // É on the 2 key
        ShortcutKeyCase{"FunctionKey", Qt::Key_F1, 67, Qt::Key_F1},
        ShortcutKeyCase{"Enter", Qt::Key_Return, 36, Qt::Key_Return}),
    [](const auto& info) { return std::string(info.param.name); });

struct KeypadDecimalCase {
  const char* name;
  int qtKey;
  bool keypad;
  quint32 keycode;
  bool decimal;
};

void PrintTo(const KeypadDecimalCase& c, std::ostream* out) { *out << c.name; }

class KeypadDecimalTest : public ::testing::TestWithParam<KeypadDecimalCase> {};

TEST_P(KeypadDecimalTest, KnowsTheKeyWhateverItsLayoutTypes) {
  EXPECT_EQ(isKeypadDecimalKey(GetParam().qtKey, GetParam().keypad, GetParam().keycode),
            GetParam().decimal);
}

// The key's symbols under xkeyboard-config's kpdl options, Num Lock on
// (91 is <KPDL>, 60 the main block's point key, 59 its comma key).
INSTANTIATE_TEST_SUITE_P(
    Keys, KeypadDecimalTest,
    ::testing::Values(
        KeypadDecimalCase{"KP_Decimal", Qt::Key_Period, true, 91, true},
        KeypadDecimalCase{"KP_SeparatorOfGermanLayouts", Qt::Key_Comma, true, 91, true},
        KeypadDecimalCase{"KP_DecimalWithoutNativeCode", Qt::Key_Period, true, 0, true},
        KeypadDecimalCase{"PlainCommaOfCommaoss", Qt::Key_Comma, false, 91, true},
        KeypadDecimalCase{"PlainPeriodOfDotoss", Qt::Key_Period, false, 91, true},
        KeypadDecimalCase{"MomayyezOfMomayyezoss", 0x66B, false, 91, true},
        KeypadDecimalCase{"KP_DeleteWithNumLockOff", Qt::Key_Delete, true, 91, false},
        KeypadDecimalCase{"MainBlockPoint", Qt::Key_Period, false, 60, false},
        KeypadDecimalCase{"MainBlockComma", Qt::Key_Comma, false, 59, false},
        KeypadDecimalCase{"KeypadDigit", Qt::Key_1, true, 87, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Qt's keys become the virtual-key codes that the routing decides on; the
// keypad's Enter and Shift+Tab are the same keys there.
TEST(VirtualKeyTest, TranslatesQtKeys) {
  const std::pair<int, int> table[] = {
      {Qt::Key_Q, 'Q'},
      {Qt::Key_0, '0'},
      {Qt::Key_Return, vk::kReturn},
      {Qt::Key_Enter, vk::kReturn},
      {Qt::Key_Tab, vk::kTab},
      {Qt::Key_Backtab, vk::kTab},
      {Qt::Key_Left, vk::kLeft},
      {Qt::Key_Down, vk::kDown},
      {Qt::Key_F1, vk::kF1},
      {Qt::Key_F24, vk::kF24},
      {Qt::Key_Menu, vk::kApps},
      {Qt::Key_Shift, 0},
      {0x419, 0},  // a Cyrillic letter that no keycode named
  };
  for (const auto& [qtKey, virtualKey] : table) EXPECT_EQ(virtualKeyOf(qtKey), virtualKey) << qtKey;
  EXPECT_EQ(keyModifiersOf(Qt::ControlModifier | Qt::ShiftModifier),
            (KeyModifiers{.shift = true, .ctrl = true}));
  EXPECT_EQ(keyModifiersOf(Qt::AltModifier | Qt::KeypadModifier), KeyModifiers{.alt = true});
  EXPECT_EQ(layoutCharacterOf(QString::fromUtf8("あ")), U'あ');
  EXPECT_EQ(layoutCharacterOf(QString()), std::nullopt);
}

}  // namespace
}  // namespace tallyvon
