#pragma once
// Conversions between number texts and values, in extended precision, with
// the current decimal separator (decimal_separator.h).

#include <string>
#include <string_view>

#include "engine/extended.h"

namespace tallyvon {

// Reads a number text: digits, optionally the decimal separator and more
// digits. The digits are accumulated as one integer (times 10, plus the
// digit, each step rounded to extended), then scaled by 10^-n for n fraction
// digits. Never raises a float fault.
// Throws EConvertError naming the text when anything is left after the
// digits (a second point, a point when the separator is not "."), or when
// the integer exceeds the extended range. A tiny value is not an error: it
// becomes a small extended value or zero.
// "007" -> 7; "0.5000" -> 0.5; "1.2.3" -> EConvertError
Extended textToNumber(std::string_view text);

// Writes a finite double with at most 15 significant digits: fixed notation
// for 0.0001 <= |v| < 10^15 after rounding, else scientific with "E".
// Never fails for finite values.
// 2.0/3 -> "0.666666666666667"; 1e15 -> "1E15"; 1.2345e-5 -> "1.2345E-5";
// -0.0 -> "0"; 5e-324 -> "4.94065645841247E-324"
std::string numberToText(double v);

// The integer E with 10^(E-1) <= |v| < 10^E, exactly, for finite v != 0.
int decimalExponent(double v);

}  // namespace tallyvon
