#pragma once
// The commands of the keypad, the editing keys and the memory buttons, on
// the calculator's five texts. The texts are the whole state: a command
// reads them, builds the new texts and marks the ones it wrote, to be
// written back whole; the others are left as they are. Texts are bytes,
// UTF-8 where they are valid.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/memory_slots.h"

namespace tallyvon {

// The five texts, as bits of CalculatorTexts::written.
enum WrittenText : unsigned {
  kInputWritten = 1u << 0,
  kResultWritten = 1u << 1,
  kMemoryWritten = 1u << 2,  // slot n: kMemoryWritten << n
};

struct CalculatorTexts {
  std::string input;   // the input line
  std::string result;  // the result field
  std::array<std::string, kMemorySlots> memory;
  // Set by "=" when it evaluates a value: the result field's new maximum
  // length, to apply before the result text.
  std::optional<int> resultMaxLength;
  // The texts that commands wrote (WrittenText bits), also where a text
  // came out as it was: a store of the text a slot already holds is a write.
  unsigned written = 0;

  bool wrote(unsigned text) const { return (written & text) != 0; }
};

// The bit of memory slot `slot` (0-based).
constexpr unsigned memoryWritten(int slot) { return kMemoryWritten << slot; }

// The sixteen keypad keys.
enum class Key {
  k0,
  k1,
  k2,
  k3,
  k4,
  k5,
  k6,
  k7,
  k8,
  k9,
  k00,
  kDot,
  kPlus,
  kMinus,
  kTimes,
  kDivide,
};

// The text a key appends: "0".."9", "00", "+", "-", "*", "/", and for the
// point key the decimal separator in use, whatever its caption: "." in the
// C locale, "," in German.
std::string keyText(Key key);

// Appends the key's text to the input line; nothing is checked.
void pressKey(CalculatorTexts& texts, Key key);

// "BACK": removes the last whole character of the input line: a valid UTF-8
// character with all its bytes, as common/utf8.h decides validity (overlong
// forms, surrogates and code points past U+10FFFF are not valid); anything
// else one byte.
void pressBack(CalculatorTexts& texts);

// The input line without its last whole character, by the rule above.
// "10" -> "1";  "" -> "";  "1あ" -> "1";  "1\xE3\x81" (cut short) -> "1\xE3";
// "1\xC0\x80" (overlong) -> "1\xC0"
std::string withoutLastCharacter(std::string_view text);

// "CREAR": empties the input line, then the result field.
void pressCrear(CalculatorTexts& texts);

// "=": evaluates the input line. Writes the shortened input line first, then
// either the result (after resultMaxLength, when a value was evaluated) or,
// for an error, nothing more and rethrows the error. resultFieldWidth is the
// result field's width in pixels.
void pressEquals(CalculatorTexts& texts, int resultFieldWidth);

// The character that makes Enter in the input line or the result field
// evaluate: carriage return, 13.
constexpr bool isEvaluateCharacter(char32_t c) { return c == 13; }

// ">": slot (0-based) takes the result field's text.
void storeMemory(CalculatorTexts& texts, int slot);
// "∧": the slot's text is appended to the input line, unchecked.
void recallMemory(CalculatorTexts& texts, int slot);
// "C": the slot becomes empty.
void clearMemory(CalculatorTexts& texts, int slot);

}  // namespace tallyvon
