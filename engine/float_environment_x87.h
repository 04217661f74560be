#pragma once
// The x87 control word of the native build (float_environment.h).
//
// The calculator's arithmetic is defined as "round to the 80-bit extended
// format (64-bit significand), then to double". That is exactly what the x87
// unit does with its precision control at 64 bits.

#include <cstdint>

namespace tallyvon {

// 64-bit significand, round to nearest, every fault masked. Faults are read
// from the status flags afterwards instead of trapping: a trap cannot be
// turned into a C++ exception portably, and the flags give the same answer
// for the same operations.
constexpr std::uint16_t kEngineControlWord = 0x133F;
// Precision-control field of the x87 control word (bits 8 and 9).
constexpr std::uint16_t kPrecisionControlMask = 0x0300;
constexpr std::uint16_t kPrecision64Bits = 0x0300;

// The calling thread's x87 control word.
std::uint16_t floatControlWord();

}  // namespace tallyvon
