#pragma once
// The integer form of a settings value, as hand-edited files may spell it.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tallyvon {

// Reads a settings value as a signed 32-bit integer; nullopt when the text
// is not one. Accepted, after any leading spaces (the space character only):
//   - an optional "-" or "+" and decimal digits, in -2147483648..2147483647;
//   - "$", "x", "X", "0x" or "0X" and hexadecimal digits of either case, at
//     most eight significant ones, taken as a two's-complement bit pattern.
// Nothing may follow the digits, not even a blank; no sign before a
// hexadecimal prefix.
// "0x1F", "0X1f", "$1F", "x1F" -> 31;  "007" -> 7;  " 42" -> 42;
// "-5" -> -5;  "+5" -> 5;  "$FFFFFFFF" -> -1;  "-2147483648" -> itself;
// "-0x10", "0x", "12px", "42 ", "2147483648", "$100000000", "" -> nullopt
std::optional<std::int32_t> parseProfileInteger(std::string_view text);

}  // namespace tallyvon
