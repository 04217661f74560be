#include "window/qt/physical_keys.h"

#include <QChar>
#include <Qt>
#include <array>
#include <utility>

namespace tallyvon {

namespace {

// XKB keycodes (evdev code + 8) of the letter keys of a US keyboard.
// clang-format off
constexpr std::array<std::pair<quint32, int>, 26> kLetterKeycodes{{
    {24, Qt::Key_Q}, {25, Qt::Key_W}, {26, Qt::Key_E}, {27, Qt::Key_R}, {28, Qt::Key_T},
    {29, Qt::Key_Y}, {30, Qt::Key_U}, {31, Qt::Key_I}, {32, Qt::Key_O}, {33, Qt::Key_P},
    {38, Qt::Key_A}, {39, Qt::Key_S}, {40, Qt::Key_D}, {41, Qt::Key_F}, {42, Qt::Key_G},
    {43, Qt::Key_H}, {44, Qt::Key_J}, {45, Qt::Key_K}, {46, Qt::Key_L},
    {52, Qt::Key_Z}, {53, Qt::Key_X}, {54, Qt::Key_C}, {55, Qt::Key_V}, {56, Qt::Key_B},
    {57, Qt::Key_N}, {58, Qt::Key_M},
}};
// clang-format on

// The XKB keycode of the numeric keypad's decimal key (<KPDL>, evdev's
// KEY_KPDOT + 8).
constexpr quint32 kKeypadDecimalKeycode = 91;

// Qt gives a key that types a character the character's code (upper case);
// keys without one (Escape, F1, the arrows) lie from 0x01000000 on.
bool isNonAsciiLetter(int qtKey) {
  return qtKey >= 0x80 && qtKey < Qt::Key_Escape && QChar::isLetter(static_cast<char32_t>(qtKey));
}

// A key that types a character rather than an action key (Delete).
bool typesACharacter(int qtKey) { return qtKey > Qt::Key_Space && qtKey < Qt::Key_Escape; }

}  // namespace

int latinLetterAtKeycode(quint32 keycode) {
  for (const auto& [code, letter] : kLetterKeycodes) {
    if (code == keycode) return letter;
  }
  return 0;
}

int shortcutKey(int qtKey, quint32 nativeScanCode) {
  if (!isNonAsciiLetter(qtKey)) return qtKey;
  const int letter = latinLetterAtKeycode(nativeScanCode);
  return letter != 0 ? letter : qtKey;
}

bool isKeypadDecimalKey(int qtKey, bool keypad, quint32 nativeScanCode) {
  if (keypad && (qtKey == Qt::Key_Period || qtKey == Qt::Key_Comma)) return true;
  return nativeScanCode == kKeypadDecimalKeycode && typesACharacter(qtKey);
}

}  // namespace tallyvon
