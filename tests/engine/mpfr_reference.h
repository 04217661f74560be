#pragma once
// An independent reference for the engine's arithmetic and conversions,
// built on MPFR: 64-bit significands with the extended exponent range and
// subnormals, correctly rounded; doubles emulated the same way.

#include <string>

#include "engine/extended_bits.h"

namespace tallyvon::reference {

// Result of one reference computation: either a value or an error class.
struct StepResult {
  double value = 0;
  std::string error;  // "", "EInvalidOp", "EZeroDivide", "EOverflow"
};

// acc op operand, rounded to extended then to double.
StepResult step(double acc, char op, double operand);

// Reads a number text with the engine's digit-by-digit accumulation and
// table scaling; `rejected` when the integer leaves the extended range or
// characters are left. The value is returned in the 80-bit layout.
ExtendedBits textToNumber(const std::string& text, bool& rejected);

// Writes a finite double with up to 15 significant digits.
std::string numberToText(double v);

}  // namespace tallyvon::reference
