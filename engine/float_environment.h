#pragma once
// The x87 floating-point environment that every extended-precision step of
// the engine runs under, and the fault flags through which float faults are
// detected.
//
// The calculator's arithmetic is defined as "round to the 80-bit extended
// format (64-bit significand), then to double". That is exactly what the x87
// unit does with its precision control at 64 bits, so the engine needs
// `long double` to be that format.

#include <cstdint>
#include <limits>

namespace tallyvon {

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 80-bit extended format (64-bit significand)");
static_assert(std::numeric_limits<long double>::max_exponent == 16384,
              "long double must have the 15-bit exponent of the x87 extended format");
static_assert(std::numeric_limits<long double>::has_denorm == std::denorm_present,
              "extended subnormals are part of the results");

// 64-bit significand, round to nearest, every fault masked. Faults are read
// from the status flags afterwards instead of trapping: a trap cannot be
// turned into a C++ exception portably, and the flags give the same answer
// for the same operations.
constexpr std::uint16_t kEngineControlWord = 0x133F;
// Precision-control field of the x87 control word (bits 8 and 9).
constexpr std::uint16_t kPrecisionControlMask = 0x0300;
constexpr std::uint16_t kPrecision64Bits = 0x0300;

// Float faults that the engine reports, as bits.
enum FloatFault : unsigned {
  kNoFault = 0,
  kInvalidOperation = 1u << 0,
  kDivisionByZero = 1u << 1,
  kOverflow = 1u << 2,
};

// Sets the x87 control word of the calling thread to kEngineControlWord.
// The engine also does this once when it is loaded; the program calls it
// again at start-up so the window thread is certainly set.
void initFloatEnvironment();

// The calling thread's x87 control word.
std::uint16_t floatControlWord();

// Clears the sticky fault flags of the x87 unit.
void clearFloatFaults();

// The faults flagged since the last clearFloatFaults(), as FloatFault bits.
unsigned raisedFloatFaults();

// Throws the error that a raised fault stands for, the first of invalid
// operation, division by zero and overflow that is flagged; returns when
// none is.
void throwOnFloatFault(unsigned faults);

}  // namespace tallyvon
