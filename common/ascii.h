#pragma once
// Character tests on single bytes, by their ASCII codes only: the
// calculator's texts and the settings file's numbers are ASCII where they
// mean something, and a byte of 0x80 or above is never a digit.

namespace tallyvon {

// '0' .. '9'.  '7' -> true;  'a' -> false;  '\xB9' -> false
constexpr bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a hexadecimal digit of either case, or -1.
// '7' -> 7;  'f' -> 15;  'F' -> 15;  'g' -> -1
constexpr int hexDigitValue(char c) {
  if (isAsciiDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace tallyvon
